/*
 * Declares the signals as VCD variables when opened, then turns each step's values into change
 * records. Both Open overloads end in the same header code, and the circuit form of Write gathers
 * its values through the sources that the chip form of Open sets, then hands them to the span
 * form. Output collects in a buffer that is written out in chunks; Close writes the rest and must
 * be the last call.
 */
#include "traces/VcdWriter.h"

#include <algorithm>

#include "tables/TableRunner.h"
#include "tables/TestTable.h"

namespace chipsmith {

namespace {

// White space separates tokens in a VCD file, so a name has to be one unbroken, non-empty token.
std::string VcdName(const std::string& name) {
    std::string out = name.empty() ? "_" : name;
    std::replace_if(out.begin(), out.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }, '_');
    return out;
}

// Identifier codes from the printable characters '!' to '~'.
std::string IdFor(size_t index) {
    // Base 94 digits, lowest first: 0 gives "!", 93 gives "~" and 94 gives two characters, so no
    // two indexes share a code.
    std::string id;
    do {
        id += static_cast<char>('!' + index % 94);
        index /= 94;
    } while (index > 0);
    return id;
}

char Bit(int value) {
    if (value == 0) return '0';
    if (value == 1) return '1';
    return value == kHighZ ? 'z' : 'x';
}

}  // namespace

std::unique_ptr<VcdWriter> VcdWriter::Open(const std::filesystem::path& path, const ChipDefinition& chip,
                                           const std::string& scope, std::string& error) {
    std::vector<Signal> signals;
    std::vector<Source> sources;
    for (const TableColumn& column : ColumnsOf(InterfaceOf(chip))) {
        signals.push_back({column.name, column.width()});
        // Same order as the members of `signals`, so a source's position is also the slot its
        // variables read.
        for (uint32_t member : column.members) sources.push_back({column.input, member});
    }
    std::unique_ptr<VcdWriter> writer = Open(path, signals, scope, error);
    if (writer) {
        writer->sources_ = std::move(sources);
        writer->values_.resize(writer->sources_.size());
    }
    return writer;
}

std::unique_ptr<VcdWriter> VcdWriter::Open(const std::filesystem::path& path, const std::vector<Signal>& signals,
                                           const std::string& scope, std::string& error, const std::string& program) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "the VCD file " + path.string() + " cannot be written";
        return nullptr;
    }
    std::unique_ptr<VcdWriter> writer(new VcdWriter(file));
    std::string& out = writer->buffer_;
    out += "$version " + program + " $end\n$timescale 100 ms $end\n$scope module " +
           VcdName(scope) + " $end\n";
    uint32_t base = 0;
    for (const Signal& signal : signals) {
        const std::string name = VcdName(signal.name);
        const uint32_t n = signal.width;
        const auto add = [&](std::vector<uint32_t> slots, const std::string& reference) {
            Var var{IdFor(writer->vars_.size()), std::move(slots), ""};
            out += "$var wire " + std::to_string(var.slots.size()) + " " + var.id + " " + reference + " $end\n";
            writer->vars_.push_back(std::move(var));
        };
        // A signal of width 3 at base 2 owns slots 2, 3 and 4. The top member, slot 2, is labelled
        // [2], and the group adds a fourth variable over all three slots.
        std::vector<uint32_t> all(n);
        for (uint32_t m = 0; m < n; ++m) all[m] = base + m;
        base += n;
        if (n == 1) {
            add(all, name);
            continue;
        }
        for (uint32_t m = 0; m < n; ++m) add({all[m]}, name + " [" + std::to_string(n - 1 - m) + "]");
        add(all, name + " [" + std::to_string(n - 1) + ":0]");
    }
    out += "$upscope $end\n$enddefinitions $end\n";
    return writer;
}

VcdWriter::~VcdWriter() {
    // Only releases the file; buffered text reaches it through Close.
    if (file_) std::fclose(file_);
}

void VcdWriter::Write(int step, const Circuit& circuit) {
    for (size_t i = 0; i < sources_.size(); ++i)
        values_[i] = sources_[i].input ? circuit.InputValue(sources_[i].member) : circuit.OutputValue(sources_[i].member);
    Write(step, values_);
}

void VcdWriter::Write(int step, std::span<const int> values) {
    std::string value;
    bool stamped = false;
    for (Var& var : vars_) {
        value.clear();
        for (uint32_t slot : var.slots) value += slot < values.size() ? Bit(values[slot]) : 'x';
        // The first write records every variable, giving readers a starting value. Later the time
        // stamp waits for a real change, so a step without one leaves no trace.
        if (!first_ && value == var.last) continue;
        if (!stamped) {
            buffer_ += "#" + std::to_string(step) + "\n";
            stamped = true;
        }
        var.last = value;
        // A vector needs the "b" and a space before its identifier, while a single bit is joined
        // to it directly.
        if (var.slots.size() == 1) buffer_ += value + var.id + "\n";
        else buffer_ += "b" + value + " " + var.id + "\n";
    }
    first_ = false;
    // Written as the run goes: a reader following the file sees every finished step soon.
    if (buffer_.size() > (1 << 14)) {
        std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
        std::fflush(file_);
        buffer_.clear();
    }
}

bool VcdWriter::Close() {
    bool ok = std::fwrite(buffer_.data(), 1, buffer_.size(), file_) == buffer_.size();
    buffer_.clear();
    // fclose stands on the left so that it runs even after a short write. Clearing file_ then
    // keeps the destructor from closing again.
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    return ok;
}

}  // namespace chipsmith
