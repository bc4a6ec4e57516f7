/*
 * Turns an analytics report into charts, as a PNG or as a self-contained HTML page.
 * ReportFigures::Of first flattens the report into plain lists and totals, and both writers work
 * from those figures. PngBytes sizes a Cairo surface with Height, lets Draw fill it from top to
 * bottom and returns the encoded bytes, which are written as they are or embedded in the page as
 * base64. The writers return an empty string on success and a message otherwise.
 */
#include "engine/render/report_charts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>

#include <cairo.h>
#include <pango/pangocairo.h>

namespace hh {
namespace {

// Pixels. The plot is 1400 - 90 - 40 = 1270 wide; the left margin holds the axis numbers, which
// end 10 pixels before the plot.
constexpr int kWidth = 1400;
constexpr double kLeft = 90, kRight = 40;
constexpr double kPlotWidth = kWidth - kLeft - kRight;

struct Rgb {
  double r, g, b;
};
constexpr Rgb kInk{0.15, 0.16, 0.2}, kFaint{0.55, 0.57, 0.62}, kGrid{0.88, 0.89, 0.92}, kBlue{0.24, 0.47, 0.85},
    kGreen{0.22, 0.66, 0.36}, kRed{0.86, 0.27, 0.25}, kAmber{0.95, 0.62, 0.13};

void Color(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

enum class Align { Left, Center, Right };

// Plain text (never markup: placements come from the players' files), at most `maxWidth` wide.
void Text(cairo_t* cr, double x, double y, const std::string& text, double size, Rgb color,
          Align align = Align::Left, bool bold = false, double maxWidth = 0) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans");
  // An absolute size is in device units, here pixels, so the text does not change with the font
  // resolution. Pango counts in units of 1/PANGO_SCALE, hence the factor here and in the width
  // below.
  pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
  if (bold) pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, text.c_str(), int(text.size()));
  if (maxWidth > 0) {
    pango_layout_set_width(layout, int(maxWidth * PANGO_SCALE));
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  }
  int w = 0, h = 0;
  // Measured after the width and ellipsis are set, so a shortened text is placed by its shortened
  // size. `y` is the middle of the text, not its baseline: a text 20 high at y = 40 starts at 30.
  pango_layout_get_pixel_size(layout, &w, &h);
  const double left = align == Align::Left ? x : align == Align::Center ? x - w / 2.0 : x - w;
  Color(cr, color);
  cairo_move_to(cr, left, y - h / 2.0);
  pango_cairo_show_layout(cr, layout);
  // The layout took its own copy of the description, so both are released here separately.
  pango_font_description_free(font);
  g_object_unref(layout);
}

std::string Number(double v, int decimals = 0) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
  return buffer;
}

// A round step for an axis up to `top` with about five lines.
double Step(double top) {
  if (top <= 0) return 1;
  // The raw step is split into a power of ten and a factor, and the factor is rounded up to 1, 2,
  // 5 or 10. For a top of 180, raw is 36 and power 10, so the step is 50.
  const double raw = top / 5, power = std::pow(10, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (raw <= m * power) return m * power;
  // Reached only if rounding in the logarithm leaves raw just above ten powers.
  return 10 * power;
}

// Every how many levels a label fits under the bars.
int LabelEvery(size_t count) {
  // A label gets at least 34 pixels. With 60 levels a slot is about 21 wide, so one label per two
  // levels fits; the max avoids dividing by zero when there are no levels.
  const double slot = kPlotWidth / double(std::max<size_t>(1, count));
  for (int every : {1, 2, 5, 10, 20, 50, 100})
    if (slot * every >= 34) return every;
  return 200;
}

// One bar colour and how to read that bar's height from a level, in the axis's units.
struct Series {
  Rgb color;
  std::function<double(const ReportFigures::Level&)> value;
};

// Bars per level (side by side when there are several series) over a grid; returns the plot's
// bottom, so the caller can write under the bars.
double LevelBars(cairo_t* cr, const ReportFigures& f, double top, double height, const std::string& title,
                 const std::vector<Series>& series, bool counts,
                 const std::function<void(const ReportFigures::Level&, double x, double barTop)>& over = {}) {
  Text(cr, kLeft, top + 30, title, 22, kInk, Align::Left, true);
  const double plotTop = top + 70, bottom = top + height - 30;
  double highest = 0;
  for (const auto& l : f.levels)
    for (const Series& s : series) highest = std::max(highest, s.value(l));
  // Counts never step by less than 1, so the axis shows whole numbers: a highest of 2 would give
  // 0.5 and is raised to 1. The axis ends on a full step, 42 going up to 50, and is at least one
  // step high, so all-zero figures do not divide by zero.
  const double step = counts ? std::max(1.0, Step(highest)) : Step(highest), axisTop = std::max(step, std::ceil(highest / step) * step);
  cairo_set_line_width(cr, 1);
  // The extra half step keeps the top line when adding fractional steps drifts slightly past
  // axisTop.
  for (double v = 0; v <= axisTop + step / 2; v += step) {
    const double y = bottom - (bottom - plotTop) * v / axisTop;
    Color(cr, kGrid);
    // Half a pixel down puts a one-pixel line on a single pixel row instead of smearing it over
    // two.
    cairo_move_to(cr, kLeft, std::round(y) + 0.5);
    cairo_line_to(cr, kLeft + kPlotWidth, std::round(y) + 0.5);
    cairo_stroke(cr);
    Text(cr, kLeft - 10, y, Number(v, step < 1 ? 1 : 0), 14, kFaint, Align::Right);
  }
  // Must return before the slot width is worked out, which divides by the number of levels.
  if (f.levels.empty()) {
    Text(cr, kLeft + kPlotWidth / 2, (plotTop + bottom) / 2, "no level played", 18, kFaint, Align::Center);
    return bottom;
  }
  // A few levels make narrow bars, not a wall of colour.
  const double slot = std::min(90.0, kPlotWidth / double(f.levels.size()));
  // A slot of 90 leaves a gap of 8 and 82 for bars, so 41 each for two series. In narrow slots the
  // gap shrinks to a fifth.
  const double gap = std::min(8.0, slot * 0.2), barWidth = (slot - gap) / double(series.size());
  const int every = LabelEvery(f.levels.size());
  for (size_t i = 0; i < f.levels.size(); ++i) {
    const auto& l = f.levels[i];
    const double x = kLeft + slot * double(i) + gap / 2;
    double barTop = bottom;
    for (size_t k = 0; k < series.size(); ++k) {
      const double h = (bottom - plotTop) * series[k].value(l) / axisTop;
      Color(cr, series[k].color);
      // Cairo's y grows downwards, so a bar starts h above the bottom. One pixel is left between
      // neighbours, but a bar stays at least one pixel wide.
      cairo_rectangle(cr, x + barWidth * double(k), bottom - h, std::max(1.0, barWidth - 1), h);
      cairo_fill(cr);
      // The smallest y is the top of the level's tallest bar, which is where `over` may write.
      barTop = std::min(barTop, bottom - h);
    }
    // Goes by the level's own number, not its place in the list: with every = 5 the labels are 5,
    // 10, 15, even if some levels are absent.
    if (l.level % every == 0 || every == 1)
      Text(cr, x + (slot - gap) / 2, bottom + 14, Number(l.level), 13, kInk, Align::Center);
    // Notes over the bars need a slot of 30, which holds up to 42 levels; beyond that they would
    // run into each other.
    if (over && slot >= 30) over(l, x + (slot - gap) / 2, barTop);
  }
  return bottom;
}

// Has to keep step with the distances Draw moves down, or the last rows are cut off. Draw reaches
// 1276 before the adverts and this gives 1290 plus 30 a row. An empty list still counts as one
// row, for its "no advert event" line.
double Height(const ReportFigures& f) {
  return 110 + 420 + 300 + 340 + 80 + 30.0 * double(std::max<size_t>(1, f.adverts.size())) + 40;
}

void Draw(cairo_t* cr, const ReportFigures& f) {
  Color(cr, {1, 1, 1});
  cairo_paint(cr);
  Text(cr, kLeft, 40, "Hurry Home: the level funnel", 32, kInk, Align::Left, true);
  Text(cr, kLeft, 80,
       Number(f.files) + (f.files == 1 ? " player's file, " : " players' files, ") + Number(double(f.sessions)) +
           " sessions, " + Number(double(f.events)) + " analytics events",
       17, kFaint);
  // The top of the current section. The chart callbacks capture it by reference, which works
  // because LevelBars calls them before y moves on.
  double y = 110;

  LevelBars(cr, f, y, 420, "Players reaching each level, and the drop from the level before",
            {{kBlue, [](const auto& l) { return double(l.reached); }}}, true,
            [&](const ReportFigures::Level& l, double x, double barTop) {
              Text(cr, x, barTop - 12, Number(l.reached), 12, kInk, Align::Center);
              // A level reached by more players than the one before has a negative share and gets
              // no note. The note sits just under the plot's top, clear of the title.
              if (l.dropShare && *l.dropShare > 0)
                Text(cr, x, y + 80, "-" + Number(*l.dropShare * 100) + "%", 11, kRed, Align::Center);
            });
  y += 420;

  // A level without a median gets a bar of no height and no number, which sets it apart from a
  // measured time.
  LevelBars(cr, f, y, 300, "Median time to win (seconds)",
            {{kAmber, [](const auto& l) { return l.medianWin.value_or(0); }}}, false,
            [&](const ReportFigures::Level& l, double x, double barTop) {
              if (l.medianWin) Text(cr, x, barTop - 12, Number(*l.medianWin, 1), 11, kInk, Align::Center);
            });
  y += 300;

  LevelBars(cr, f, y, 340, "Wins and losses",
            {{kGreen, [](const auto& l) { return double(l.wins); }},
             {kRed, [](const auto& l) { return double(l.losses); }}},
            true);
  // The legend is drawn by hand on the title's line, so its colours must match the two series
  // above.
  Color(cr, kGreen);
  cairo_rectangle(cr, kLeft + kPlotWidth - 260, y + 22, 16, 16);
  cairo_fill(cr);
  Text(cr, kLeft + kPlotWidth - 238, y + 30, "wins", 15, kInk);
  Color(cr, kRed);
  cairo_rectangle(cr, kLeft + kPlotWidth - 160, y + 22, 16, 16);
  cairo_fill(cr);
  Text(cr, kLeft + kPlotWidth - 138, y + 30, "losses", 15, kInk);
  y += 340;
  Text(cr, kLeft, y + 10,
       "Bonus and pet levels (not in the bars): " + Number(f.bonusWins) + " wins, " + Number(f.bonusLosses) +
           " losses",
       15, kFaint);
  y += 40;

  Text(cr, kLeft, y + 30, "Advert events by placement", 22, kInk, Align::Left, true);
  y += 66;
  if (f.adverts.empty()) Text(cr, kLeft, y + 12, "no advert event", 18, kFaint);
  // Starting at 1 keeps the division below valid when all counts are zero.
  int most = 1;
  for (const auto& a : f.adverts) most = std::max(most, a.count);
  const double labelWidth = 430, barLeft = kLeft + labelWidth + 10, barSpace = kPlotWidth - labelWidth - 80;
  for (const auto& a : f.adverts) {
    Text(cr, kLeft, y + 12, a.placement + "  " + a.event, 14, kInk, Align::Left, false, labelWidth);
    // Scaled to the largest count: barSpace is 1270 - 430 - 80 = 760, so 50 out of 200 is 190
    // wide. The 80 held back leaves room for the number after the longest bar.
    const double w = barSpace * a.count / most;
    Color(cr, kBlue);
    cairo_rectangle(cr, barLeft, y + 2, std::max(1.0, w), 20);
    cairo_fill(cr);
    Text(cr, barLeft + w + 8, y + 12, Number(a.count), 13, kInk);
    y += 30;
  }
}

// Cairo hands over the PNG in pieces, possibly many, so they are appended in order.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The charts as PNG bytes; "" when cairo could not make them.
std::string PngBytes(const ReportFigures& f) {
  const int height = int(Height(f));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, height);
  cairo_t* cr = cairo_create(surface);
  Draw(cr, f);
  cairo_destroy(cr);
  std::string bytes;
  // Cairo objects carry their errors with them, so a surface that could not be made also fails
  // here. Clearing drops a half-written image, so that empty always means failure.
  if (cairo_surface_write_to_png_stream(surface, Append, &bytes) != CAIRO_STATUS_SUCCESS) bytes.clear();
  cairo_surface_destroy(surface);
  return bytes;
}

std::string WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  // Closed before the check, since buffered bytes may fail to reach the disk only at this point.
  out.close();
  return out ? "" : "cannot write " + path;
}

std::string Base64(const std::string& bytes) {
  static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // Three bytes form 24 bits, read as four digits of six; missing bytes count as zero and their
    // digits become '='. "Hi" is 0x486900, giving "SGk=". The unsigned char casts stop bytes above
    // 127 from spreading their sign over the other bits.
    const unsigned n = unsigned(static_cast<unsigned char>(bytes[i])) << 16 |
                       (i + 1 < bytes.size() ? unsigned(static_cast<unsigned char>(bytes[i + 1])) << 8 : 0) |
                       (i + 2 < bytes.size() ? unsigned(static_cast<unsigned char>(bytes[i + 2])) : 0);
    out += kDigits[n >> 18 & 63];
    out += kDigits[n >> 12 & 63];
    out += i + 1 < bytes.size() ? kDigits[n >> 6 & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
  }
  return out;
}

// Works in one pass, so the ampersands it adds are not escaped again. Quotes are covered too, so
// the result also fits inside an attribute.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

ReportFigures ReportFigures::Of(const AnalyticsReport& report) {
  ReportFigures f;
  const Level* before = nullptr;
  for (const auto& [n, l] : report.levels) {
    // Filled by position, so the order must follow the fields of Level in the header.
    Level level{n, l.starts, 0, std::nullopt, l.MedianWin(), l.wins, l.losses};
    if (before) {
      // Compared with the previous entry in the report, whatever its number. 80 players and then
      // 60 give a drop of 20 and a share of 0.25; after a level nobody reached there is no share.
      level.drop = before->reached - level.reached;
      if (before->reached > 0) level.dropShare = double(level.drop) / before->reached;
    }
    f.levels.push_back(level);
    // Set again after each push_back, because growing the vector may move its elements and leave
    // the old pointer dangling.
    before = &f.levels.back();
  }
  for (const auto& [placement, events] : report.adverts)
    for (const auto& [name, count] : events) f.adverts.push_back({placement.empty() ? "(none)" : placement, name, count});
  f.bonusWins = report.bonusWins;
  f.bonusLosses = report.bonusLosses;
  f.files = report.files;
  f.sessions = report.sessions;
  f.events = report.events;
  return f;
}

std::string WriteReportPng(const ReportFigures& figures, const std::string& path) {
  // Drawn before the file is opened, so a failed drawing leaves an existing file as it was.
  const std::string bytes = PngBytes(figures);
  if (bytes.empty()) return "cannot draw the charts for " + path;
  return WriteFile(path, bytes);
}

std::string WriteReportHtml(const ReportFigures& f, const std::string& path) {
  const std::string png = PngBytes(f);
  if (png.empty()) return "cannot draw the charts for " + path;
  std::string html = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Hurry Home: the level funnel</title>
<style>
body { font-family: "DejaVu Sans", sans-serif; color: #272a33; margin: 2em auto; max-width: 1400px; }
img { max-width: 100%; height: auto; }
table { border-collapse: collapse; margin: 1em 0 2em; }
th, td { padding: 0.25em 0.8em; text-align: right; border-bottom: 1px solid #e0e2e8; }
th { background: #f2f3f6; }
td.name { text-align: left; }
</style>
</head>
<body>
<h1>Hurry Home: the level funnel</h1>
)";
  html += "<p>" + std::to_string(f.files) + (f.files == 1 ? " player's file, " : " players' files, ") +
          std::to_string(f.sessions) + " sessions, " + std::to_string(f.events) + " analytics events.</p>\n";
  // The image travels inside the page as a data URI, so the page can be moved or sent alone.
  html += "<img alt=\"The level funnel, the median time to win, wins and losses per level, and the advert "
          "events by placement\" src=\"data:image/png;base64," +
          Base64(png) + "\">\n";
  html += "<h2>Levels</h2>\n<table>\n<tr><th>level</th><th>players reaching it</th><th>drop</th><th>drop %</th>"
          "<th>wins</th><th>losses</th><th>median win (s)</th></tr>\n";
  for (const auto& l : f.levels) {
    // A dash stands for a value that does not exist, as opposed to zero. Unlike the chart, the
    // table also shows negative drops, where more players reached this level than the one before.
    html += "<tr><td>" + std::to_string(l.level) + "</td><td>" + std::to_string(l.reached) + "</td><td>" +
            (l.dropShare ? std::to_string(l.drop) : "-") + "</td><td>" +
            (l.dropShare ? Number(*l.dropShare * 100, 1) : "-") + "</td><td>" + std::to_string(l.wins) +
            "</td><td>" + std::to_string(l.losses) + "</td><td>" + (l.medianWin ? Number(*l.medianWin, 1) : "-") +
            "</td></tr>\n";
  }
  html += "</table>\n<p>Bonus and pet levels (not in the table): " + std::to_string(f.bonusWins) + " wins, " +
          std::to_string(f.bonusLosses) + " losses.</p>\n";
  html += "<h2>Advert events by placement</h2>\n<table>\n<tr><th>placement</th><th>event</th><th>count</th></tr>\n";
  // Placement and event are free text from the report, so they are escaped; the other cells are
  // numbers formatted here.
  for (const auto& a : f.adverts)
    html += "<tr><td class=\"name\">" + Escape(a.placement) + "</td><td class=\"name\">" + Escape(a.event) +
            "</td><td>" + std::to_string(a.count) + "</td></tr>\n";
  html += "</table>\n</body>\n</html>\n";
  return WriteFile(path, html);
}

}  // namespace hh
