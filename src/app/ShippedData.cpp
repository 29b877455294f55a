/*
 * Derives the data folder from the executable's folder and checks that the translations are in it;
 * `folder` is filled in even when `error` is set.
 */
#include "app/ShippedData.h"

#include <system_error>

namespace chipsmith {

ShippedData ShippedData::Beside(const std::filesystem::path& executableFolder) {
    ShippedData data;
    data.folder = (executableFolder / ".." / "share" / "chipsmith").lexically_normal();
    // With an error code, a failed lookup counts as a missing folder instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_directory(data.folder / "StreamingAssets" / "Localization", error))
        data.error = "the translation files are missing: no folder " +
                     (data.folder / "StreamingAssets" / "Localization").string() +
                     " (install the application whole, with cmake --install or make install)";
    return data;
}

}  // namespace chipsmith
