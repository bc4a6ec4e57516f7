#pragma once

#include <optional>
#include <string>

namespace hh::game::art {

// Registers every picture of the art folder's manifest (assets/art/manifest.json): SVG files,
// coloured by the stylesheet each entry names. "Male/skin3" and "Female/skin1" are the skins
// catalogue's entries, "Toilet/toilet2" the toilets catalogue's, "Pet/skin7" a pet skin's of the
// skin sets. Returns how many were registered.
int RegisterArtFiles(const std::string& folder);

// The CSS of a style name the manifest gives, nullopt for one no catalogue holds.
std::optional<std::string> StylesheetOf(const std::string& style);

}  // namespace hh::game::art
