#include "traces/VcdWriter.h"

#include <algorithm>

#include "tables/TableRunner.h"
#include "tables/TestTable.h"

namespace chipsmith {

namespace {

std::string VcdName(const std::string& name) {
    std::string out = name.empty() ? "_" : name;
    std::replace_if(out.begin(), out.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }, '_');
    return out;
}

// Identifier codes from the printable characters '!' to '~'.
std::string IdFor(size_t index) {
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
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "the VCD file " + path.string() + " cannot be written";
        return nullptr;
    }
    std::unique_ptr<VcdWriter> writer(new VcdWriter(file));
    std::string& out = writer->buffer_;
    out += "$version chipsmith-cli $end\n$timescale 100 ms $end\n$scope module " +
           VcdName(scope) + " $end\n";
    for (const TableColumn& column : ColumnsOf(InterfaceOf(chip))) {
        const std::string name = VcdName(column.name);
        const uint32_t n = column.width();
        const auto add = [&](std::vector<uint32_t> members, const std::string& reference) {
            Var var{IdFor(writer->vars_.size()), column.input, std::move(members), ""};
            out += "$var wire " + std::to_string(var.members.size()) + " " + var.id + " " + reference + " $end\n";
            writer->vars_.push_back(std::move(var));
        };
        if (n == 1) {
            add(column.members, name);
            continue;
        }
        for (uint32_t m = 0; m < n; ++m) add({column.members[m]}, name + " [" + std::to_string(n - 1 - m) + "]");
        add(column.members, name + " [" + std::to_string(n - 1) + ":0]");
    }
    out += "$upscope $end\n$enddefinitions $end\n";
    return writer;
}

VcdWriter::~VcdWriter() {
    if (file_) std::fclose(file_);
}

void VcdWriter::Write(int step, const Circuit& circuit) {
    std::string value;
    bool stamped = false;
    for (Var& var : vars_) {
        value.clear();
        for (uint32_t member : var.members)
            value += Bit(var.input ? circuit.InputValue(member) : circuit.OutputValue(member));
        if (!first_ && value == var.last) continue;
        if (!stamped) {
            buffer_ += "#" + std::to_string(step) + "\n";
            stamped = true;
        }
        var.last = value;
        if (var.members.size() == 1) buffer_ += value + var.id + "\n";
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
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    return ok;
}

}  // namespace chipsmith
