#pragma once

// Pictures of the screens for a visual check without a display: the list screen, the detail
// screen on each of its pages (and the general page's sub-pages), and the lookup dialog, as
// PNG files in a folder. Runs over the module's main connection; the caller has opened it.

#include <filesystem>
#include <vector>

namespace korva::parametros {

// Returns the files written, in the order they were taken.
std::vector<std::filesystem::path> renderScreenshots(const std::filesystem::path& folder);

}  // namespace korva::parametros
