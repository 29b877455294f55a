#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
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
    // A signal of `width` members, top first (a group when above 1).
    struct Signal {
        std::string name;
        uint32_t width = 1;
    };

    // Null, with the reason in `error`, when the file cannot be opened. The signals sit in a
    // module named `scope` (the chip's name).
    static std::unique_ptr<VcdWriter> Open(const std::filesystem::path& path, const ChipDefinition& chip,
                                           const std::string& scope, std::string& error);
    // The same for signals of any source (the timing view's probes); Write(step, values) then.
    // `program` is the writer the file names in its $version.
    static std::unique_ptr<VcdWriter> Open(const std::filesystem::path& path, const std::vector<Signal>& signals,
                                           const std::string& scope, std::string& error,
                                           const std::string& program = "chipsmith-cli");
    ~VcdWriter();
    VcdWriter(const VcdWriter&) = delete;
    VcdWriter& operator=(const VcdWriter&) = delete;

    // The values after step `step`; only changes are written after the first.
    void Write(int step, const Circuit& circuit);
    // `values`: every signal's members in the order they were given, one after another.
    void Write(int step, std::span<const int> values);
    // Flushes and closes; false when anything could not be written.
    bool Close();

private:
    struct Var {
        std::string id;
        std::vector<uint32_t> slots;  // positions in the values written, top first
        std::string last;             // the value last written
    };
    // Where a chip's values come from: an input or an output signal of its bars.
    struct Source {
        bool input = false;
        uint32_t member = 0;
    };

    explicit VcdWriter(std::FILE* file) : file_(file) {}

    std::FILE* file_;
    std::vector<Var> vars_;
    std::vector<Source> sources_;
    std::vector<int> values_;
    std::string buffer_;
    bool first_ = true;
};

}  // namespace chipsmith
