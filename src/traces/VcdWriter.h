#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "simulation/ChipDefinition.h"
#include "simulation/Circuit.h"

namespace chipsmith {

// Writes the interface signals of a running circuit as a VCD waveform, one time stamp per step
// (#k holds the values after step k), as the run goes. Each signal is a one-bit $var under its
// name (whitespace becomes '_'); signals of one bar sharing a name are a group: members named
// `NAME [i]`, i counted from the bottom, and the group once more as the vector `NAME [n-1:0]`.
// High impedance is written z; a one-bit value other than 0, 1 or high impedance is x.
class VcdWriter {
public:
    // Null, with the reason in `error`, when the file cannot be opened. The signals sit in a
    // module named `scope` (the chip's name).
    static std::unique_ptr<VcdWriter> Open(const std::filesystem::path& path, const ChipDefinition& chip,
                                           const std::string& scope, std::string& error);
    ~VcdWriter();
    VcdWriter(const VcdWriter&) = delete;
    VcdWriter& operator=(const VcdWriter&) = delete;

    // The values after step `step`; only changes are written after the first.
    void Write(int step, const Circuit& circuit);
    // Flushes and closes; false when anything could not be written.
    bool Close();

private:
    struct Var {
        std::string id;
        bool input = false;
        std::vector<uint32_t> members;  // signals of the bar, top first
        std::string last;               // the value last written
    };

    explicit VcdWriter(std::FILE* file) : file_(file) {}

    std::FILE* file_;
    std::vector<Var> vars_;
    std::string buffer_;
    bool first_ = true;
};

}  // namespace chipsmith
