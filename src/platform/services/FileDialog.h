#pragma once

#include <functional>
#include <string>
#include <vector>

namespace chipsmith {

struct FileDialogRequest {
    std::string title;
    std::string startFolder;
    std::string extension;  // "txt": files of this extension only; empty: any file
    std::string confirmLabel;
};

// Lets the user pick one file. The callback gets the chosen paths (none when cancelled), on the
// frame thread; it may run later than the call returns.
class FileDialog {
public:
    virtual ~FileDialog() = default;
    virtual void OpenFile(const FileDialogRequest& request,
                          std::function<void(const std::vector<std::string>&)> onChosen) = 0;
};

}  // namespace chipsmith
