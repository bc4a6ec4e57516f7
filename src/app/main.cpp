/*
 * Turns the command line into one launch mode, runs it, and makes its result the process exit
 * code. Arguments are parsed before the platform is installed, so a bad command line exits with 2
 * and needs no shutdown. Modes other than help, version and headless go through hooks that may be
 * unset, and each is tested before it is called.
 */
#include <iostream>
#include <string>
#include <vector>

#include "engine/scene/resources.h"
#include "platform/headless/headless_runner.h"
#include "platform/hooks.h"
#include "platform/launch_options.h"
#include "platform/platform_setup.h"

using hh::platform::LaunchOptions;

namespace {

int Run(const LaunchOptions& options) {
  auto& hooks = hh::platform::Hooks();
  switch (options.mode) {
    case LaunchOptions::Mode::Help:
      std::cout << hh::platform::UsageText();
      return 0;
    case LaunchOptions::Mode::Version:
      std::cout << "hurryhome " << HH_VERSION << "\nassets: " << hh::Resources::AssetsDir() << "\n";
      return 0;
    case LaunchOptions::Mode::Headless:
      return hh::platform::RunHeadless(options);
    case LaunchOptions::Mode::CheckLevels:
      // With no checker set this still returns 0, so a script sees success with zero levels
      // checked, whereas the unset render hooks below return 1.
      if (!hooks.checkLevels) {
        std::cout << "0 levels checked: this build has none\n";
        return 0;
      }
      return hooks.checkLevels(options);
    case LaunchOptions::Mode::RenderLevel:
      if (!hooks.renderLevel) {
        std::cerr << "hurryhome: rendering is not available in this build\n";
        return 1;
      }
      return hooks.renderLevel(options);
    case LaunchOptions::Mode::RenderLevels:
      if (!hooks.renderLevels) {
        std::cerr << "hurryhome: rendering is not available in this build\n";
        return 1;
      }
      return hooks.renderLevels(options);
    case LaunchOptions::Mode::GenerateLevels:
    case LaunchOptions::Mode::ScoreLevels: {
      // Both modes share one path: the reference binds to whichever hook fits the mode, so the
      // test and call below serve both.
      const auto& tool =
          options.mode == LaunchOptions::Mode::GenerateLevels ? hooks.generateLevels : hooks.scoreLevels;
      if (!tool) {
        std::cerr << "hurryhome: the level tools are not available in this build\n";
        return 1;
      }
      return tool(options);
    }
    case LaunchOptions::Mode::AnalyticsReport:
      // An unset hook gives 1 here without printing a message.
      return hooks.analyticsReport ? hooks.analyticsReport(options) : 1;
    case LaunchOptions::Mode::Window:
      if (!hooks.window) {
        std::cerr << "hurryhome: this build has no window; run `hurryhome --headless`\n";
        return 1;
      }
      return hooks.window(options);
  }
  // Reached only when the mode matches no case above.
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Skips the program name: `hurryhome --headless` leaves one argument, "--headless".
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = hh::platform::ParseLaunchOptions(args, error);
  if (!options) {
    std::cerr << "hurryhome: " << error << "\n";
    return 2;
  }
  hh::platform::InstallPlatform();
  // The result is held so that shutdown runs before main returns it.
  const int code = Run(*options);
  hh::platform::ShutdownPlatform();
  return code;
}
