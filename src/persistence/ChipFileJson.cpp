/*
 * Turns chip and wire-layout records into JSON text and back, with matching overloads per record
 * type in Writer and Reader. Writing builds the whole document first, and Write refuses it if
 * Writer met a number that is not finite. Reading goes through Parse, which checks the size and
 * nesting of the text before the JSON library sees it, then lets Reader walk the parsed tree while
 * path_ follows the member being read. The first mismatch returns false through every enclosing
 * Read, so a caller gets a whole record or nullopt. The key strings are the only link between the
 * two sides and have to match letter for letter.
 */
#include "persistence/ChipFileJson.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <new>

#include <nlohmann/json.hpp>

#include "persistence/NameRule.h"
#include "platform/services/Log.h"

namespace chipsmith {

namespace {

using ordered_json = nlohmann::ordered_json;
using json = nlohmann::json;

// What a number is, as a message names it: its key and English words.
struct Member {
    // The key identifies the phrase and the words are its English text; both go into the Sentence
    // that Fail builds.
    const char* key;
    const char* words;
};
constexpr Member kComponentPosition{"File_Member_Position", "a component position"};
constexpr Member kColour{"File_Member_Colour", "the colour"};
constexpr Member kNameColour{"File_Member_Name_Colour", "the name colour"};
constexpr Member kWorkAreaSize{"File_Member_Work_Area", "the work area's size"};
constexpr Member kAnchorPoint{"File_Member_Anchor", "an anchor point"};

// Builds the documents and remembers the first value that cannot be written.
class Writer {
public:
    // Write looks at this only after the document is complete, so one bad number does not
    // interrupt the building.
    std::optional<Sentence> problem;

    // The shortest decimal form of the float, so 0.7f is written 0.7 and not 0.699999988.
    ordered_json Number(float value, const Member& what) {
        if (!std::isfinite(value)) return Fail(what);
        char digits[32];
        // Giving no format or precision makes to_chars produce the fewest digits that still
        // identify this float, far fewer than 32 characters, so the result needs no error check.
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        double widened = 0;
        // Reading the digits back as a double gives the double nearest to that short decimal, and
        // the library then prints the same short form. Widening the float directly would keep its
        // rounding error and print it.
        std::from_chars(digits, end, widened);
        return widened;
    }
    // A double needs no detour through digits, as the library writes it in a form that reads back
    // to the same value.
    ordered_json Number(double value, const Member& what) {
        if (!std::isfinite(value)) return Fail(what);
        return value;
    }

    ordered_json Value(const Color& c, const Member& what) {
        ordered_json o = ordered_json::object();
        o["r"] = Number(c.r, what);
        o["g"] = Number(c.g, what);
        o["b"] = Number(c.b, what);
        o["a"] = Number(c.a, what);
        return o;
    }

    ordered_json Value(const SavedInputPin& pin) {
        ordered_json o = ordered_json::object();
        o["name"] = pin.name;
        o["parentChipIndex"] = pin.parentChipIndex;
        o["parentChipOutputIndex"] = pin.parentChipOutputIndex;
        // The odd spelling is part of the file format. Changing it on one side only would make the
        // member look missing to Reader, which keeps the default without an error.
        o["isCylic"] = pin.isCylic;
        return o;
    }

    ordered_json Value(const SavedComponentChip& component) {
        ordered_json o = ordered_json::object();
        o["chipName"] = component.chipName;
        o["posX"] = Number(component.posX, kComponentPosition);
        o["posY"] = Number(component.posY, kComponentPosition);
        // The array is created before the loop so that an empty list is still written as [] and
        // the member is present.
        o["inputPins"] = ordered_json::array();
        for (const SavedInputPin& pin : component.inputPins) o["inputPins"].push_back(Value(pin));
        o["outputPinNames"] = ordered_json::array();
        for (const std::string& name : component.outputPinNames) o["outputPinNames"].push_back(name);
        return o;
    }

    ordered_json Value(const SavedChip& chip) {
        ordered_json o = ordered_json::object();
        o["name"] = chip.name;
        o["creationIndex"] = chip.creationIndex;
        o["colour"] = Value(chip.colour, kColour);
        o["nameColour"] = Value(chip.nameColour, kNameColour);
        o["componentNameList"] = ordered_json::array();
        for (const std::string& name : chip.componentNameList) o["componentNameList"].push_back(name);
        o["savedComponentChips"] = ordered_json::array();
        for (const SavedComponentChip& c : chip.savedComponentChips) o["savedComponentChips"].push_back(Value(c));
        // Left out entirely when the chip has no work area, so reading the file back leaves the
        // optional empty instead of holding a zero size.
        if (chip.workArea) {
            ordered_json area = ordered_json::object();
            area["w"] = Number(chip.workArea->w, kWorkAreaSize);
            area["h"] = Number(chip.workArea->h, kWorkAreaSize);
            o["workArea"] = std::move(area);
        }
        return o;
    }

    ordered_json Value(const SavedWire& wire) {
        ordered_json o = ordered_json::object();
        o["parentChipIndex"] = wire.parentChipIndex;
        o["parentChipOutputIndex"] = wire.parentChipOutputIndex;
        o["childChipIndex"] = wire.childChipIndex;
        o["childChipInputIndex"] = wire.childChipInputIndex;
        o["anchorPoints"] = ordered_json::array();
        for (const Vec2& p : wire.anchorPoints) {
            ordered_json point = ordered_json::object();
            point["x"] = Number(p.x, kAnchorPoint);
            point["y"] = Number(p.y, kAnchorPoint);
            o["anchorPoints"].push_back(std::move(point));
        }
        return o;
    }

    ordered_json Value(const SavedWireLayout& layout) {
        ordered_json o = ordered_json::object();
        o["serializableWires"] = ordered_json::array();
        for (const SavedWire& wire : layout.serializableWires) o["serializableWires"].push_back(Value(wire));
        return o;
    }

private:
    // Keeps the first problem only. The null it returns just fills the slot in a document that
    // Write will not output.
    ordered_json Fail(const Member& what) {
        if (!problem) problem = Sentence{"File_Not_Finite", "{0} is not a finite number", {}, {{what.key, what.words, {}}}};
        return nullptr;
    }
};

// Gives nullopt, with the reason logged, when a number is not finite or a string is not valid
// UTF-8. `what` names the document in both messages.
template <typename Record>
std::optional<std::string> Write(const Record& record, bool prettyPrint, const Sentence& what) {
    Writer writer;
    const ordered_json document = writer.Value(record);
    LOG_FAIL_IF_V(writer.problem, (Sentence{"File_Not_Written", "Could not write {0}: {1}", {}, {what, *writer.problem}}),
                  std::nullopt);
    try {
        // An indent of -1 puts everything on one line. Characters beyond ASCII are written as they
        // are, and the strict handler throws type_error on a string that is not valid UTF-8, which
        // the handler below turns into a logged failure.
        std::string text = document.dump(prettyPrint ? 4 : -1, ' ', false, json::error_handler_t::strict);
        if (prettyPrint) text += '\n';
        return text;
    } catch (const json::type_error& e) {
        // The library's own words, in English, go in as they are.
        Log::Error(Sentence{"File_Not_Written", "Could not write {0}: {1}", {}, {what, {"", e.what(), {}}}});
        return std::nullopt;
    }
}

// Reads members into fresh records. A missing or null member keeps the record's default, which
// is the zero value; any other mismatch logs an error naming the member's path and makes the
// whole read fail.
class Reader {
public:
    // With `error` null, problems go to the log. The source name is copied, so it does not depend
    // on the caller's view staying alive.
    Reader(Sentence kind, std::string_view source, Sentence* error) : kind_(std::move(kind)), source_(source), error_(error) {}

    template <typename T>
    bool Member(const json& object, const char* key, T& out) {
        return ReadMember(object, key, [&](const json& v) { return Read(v, out); });
    }
    // A number that must also lie within [lo, hi].
    template <typename T>
    bool Member(const json& object, const char* key, T& out, T lo, T hi, const Sentence& range) {
        return ReadMember(object, key, [&](const json& v) {
            // The value is stored before its range is tested, so `out` may hold a rejected number;
            // Parse drops the whole record in that case.
            if (!Read(v, out)) return false;
            return (out >= lo && out <= hi) || Fail({"File_Out_Of_Range_Of", "is out of range ({0})", {}, {range}});
        });
    }

    bool Read(const json& v, std::string& out) {
        if (!v.is_string()) return Fail({"File_Not_String", "is not a string", {}});
        out = v.get<std::string>();
        return true;
    }
    // Accepts only numbers written as integers: 3 passes, 3.0 does not.
    bool Read(const json& v, int32_t& out) {
        if (!v.is_number_integer()) return Fail({"File_Not_Integer", "is not an integer", {}});
        // The parser stores non-negative integers as unsigned, so they are compared as such. Read
        // as int64_t, 18446744073709551615 would turn into -1 and pass the test.
        const bool inRange = v.is_number_unsigned()
                                 ? v.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max())
                                 : v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                       v.get<int64_t>() <= std::numeric_limits<int32_t>::max();
        if (!inRange) return Fail({"File_Out_Of_Range", "is out of range", {}});
        out = static_cast<int32_t>(v.get<int64_t>());
        return true;
    }
    bool Read(const json& v, double& out) {
        if (!v.is_number()) return Fail({"File_Not_Number", "is not a number", {}});
        out = v.get<double>();
        if (!std::isfinite(out)) return Fail({"File_Out_Of_Range", "is out of range", {}});
        return true;
    }
    bool Read(const json& v, float& out) {
        double d = 0;
        // Reads through the double overload, which also accepts integers, because the range has to
        // be tested before narrowing: 1e39 is a fine double but exceeds the largest float, about
        // 3.4e38, and converting it would be undefined.
        if (!Read(v, d)) return false;
        if (std::abs(d) > std::numeric_limits<float>::max()) return Fail({"File_Out_Of_Range", "is out of range", {}});
        out = static_cast<float>(d);
        return true;
    }
    bool Read(const json& v, bool& out) {
        if (!v.is_boolean()) return Fail({"File_Not_Boolean", "is not true or false", {}});
        out = v.get<bool>();
        return true;
    }
    template <typename T>
    bool Read(const json& v, std::vector<T>& out) {
        if (!v.is_array()) return Fail({"File_Not_Array", "is not an array", {}});
        // Sized once up front, then each element is read in place. An empty array gives an empty
        // vector.
        out.resize(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            // The index joins the path for the time of this element, so a problem deep inside
            // reads like savedComponentChips[2].inputPins[0].name. It is cut off again before the
            // next element.
            const size_t mark = path_.size();
            path_ += "[" + std::to_string(i) + "]";
            const bool ok = Read(v[i], out[i]);
            path_.resize(mark);
            if (!ok) return false;
        }
        return true;
    }

    // The chain stops at the first member that fails, so later members are not read and one
    // problem is reported. The other record overloads work the same way.
    bool Read(const json& v, Color& c) {
        return IsObject(v) && Member(v, "r", c.r) && Member(v, "g", c.g) && Member(v, "b", c.b) && Member(v, "a", c.a);
    }
    bool Read(const json& v, Vec2& p) {
        return IsObject(v) && Member(v, "x", p.x, -kMaxCoordinate, kMaxCoordinate, kCoordinateRange) &&
               Member(v, "y", p.y, -kMaxCoordinate, kMaxCoordinate, kCoordinateRange);
    }
    bool Read(const json& v, SavedInputPin& pin) {
        return IsObject(v) && Member(v, "name", pin.name) && Member(v, "parentChipIndex", pin.parentChipIndex) &&
               Member(v, "parentChipOutputIndex", pin.parentChipOutputIndex) && Member(v, "isCylic", pin.isCylic);
    }
    bool Read(const json& v, SavedComponentChip& c) {
        // Widened to double because the limits passed to Member must have the same type as the
        // component's coordinates.
        constexpr double limit = kMaxCoordinate;
        return IsObject(v) && Member(v, "chipName", c.chipName) &&
               Member(v, "posX", c.posX, -limit, limit, kCoordinateRange) &&
               Member(v, "posY", c.posY, -limit, limit, kCoordinateRange) && Member(v, "inputPins", c.inputPins) &&
               Member(v, "outputPinNames", c.outputPinNames);
    }
    bool Read(const json& v, SavedChip& chip) {
        // A chip is its file: a name that can be no file here cannot be a chip.
        const auto fileName = [&](const json& name) {
            if (!Read(name, chip.name)) return false;
            std::optional<Sentence> problem = NameRule::StoredNameRefusal(chip.name);
            return !problem || Fail({"File_Bad_Name", "cannot be a file name here: {0}", {}, {std::move(*problem)}});
        };
        return IsObject(v) && ReadMember(v, "name", fileName) &&
               Member(v, "creationIndex", chip.creationIndex, 0, ChipFileJson::kMaxCreationIndex, kIndexRange) &&
               Member(v, "colour", chip.colour) && Member(v, "nameColour", chip.nameColour) &&
               Member(v, "componentNameList", chip.componentNameList) &&
               Member(v, "savedComponentChips", chip.savedComponentChips) && ReadMember(v, "workArea", [&](const json& area) {
                   // Runs only when the member is present and not null, so a chip without a work
                   // area keeps an empty optional, while an empty object gives a work area with
                   // default sizes.
                   chip.workArea.emplace();
                   return Read(area, *chip.workArea);
               });
    }
    bool Read(const json& v, SavedWorkArea& area) {
        constexpr double limit = kMaxCoordinate;
        return IsObject(v) && Member(v, "w", area.w, 0.0, limit, kSizeRange) && Member(v, "h", area.h, 0.0, limit, kSizeRange);
    }
    bool Read(const json& v, SavedWire& w) {
        return IsObject(v) && Member(v, "parentChipIndex", w.parentChipIndex) &&
               Member(v, "parentChipOutputIndex", w.parentChipOutputIndex) &&
               Member(v, "childChipIndex", w.childChipIndex) &&
               Member(v, "childChipInputIndex", w.childChipInputIndex) && Member(v, "anchorPoints", w.anchorPoints);
    }
    bool Read(const json& v, SavedWireLayout& layout) {
        return IsObject(v) && Member(v, "serializableWires", layout.serializableWires);
    }

    // Returns false so that a reader can report and give up in one statement. It has to run while
    // path_ still names the member; for a bad red value the message reads "Could not read chip
    // file X: colour.r is not a number".
    bool Fail(Sentence problem) {
        Sentence where = path_.empty() ? Sentence{"File_The_Document", "the document", {}} : Sentence{"", path_, {}};
        Sentence message{"File_Unreadable", "Could not read {1} {0}: {2} {3}", {source_},
                         {kind_, std::move(where), std::move(problem)}};
        if (!error_)
            Log::Error(message);
        else if (error_->fallback.empty())
            *error_ = std::move(message);
        return false;
    }

private:
    static constexpr float kMaxCoordinate = ChipFileJson::kMaxCoordinate;
    // The limits are spelled out in the words of these three and do not follow the constants, so
    // changing a limit means changing its text as well.
    inline static const Sentence kCoordinateRange{"File_Range_Coordinate", "beyond ±100,000", {}};
    inline static const Sentence kSizeRange{"File_Range_Size", "not within 0 to 100,000", {}};
    inline static const Sentence kIndexRange{"File_Range_Index", "not within 0 to 1,000,000,000", {}};

    template <typename ReadValue>
    bool ReadMember(const json& object, const char* key, ReadValue read) {
        // A missing or null member counts as success without calling `read`, which leaves the
        // record's field untouched.
        const auto it = object.find(key);
        if (it == object.end() || it->is_null()) return true;
        const size_t mark = path_.size();
        // The dot goes only between names: at the top level the path is "colour", and one level
        // down it becomes "colour.r".
        if (!path_.empty()) path_ += '.';
        path_ += key;
        const bool ok = read(*it);
        path_.resize(mark);
        return ok;
    }

    // Has to come before the members are read: looking up a key in an array or a number finds
    // nothing, so every member would seem missing and the value would pass as a record of
    // defaults.
    bool IsObject(const json& v) { return v.is_object() || Fail({"File_Not_Object", "is not an object", {}}); }

    Sentence kind_;
    std::string source_;
    Sentence* error_;  // the first problem goes here instead of the log, when given
    std::string path_;
};

// How deeply arrays and objects nest, counted outside strings; stops counting past `limit`.
// The records nest five deep; the parser's tree of a deeper document only costs memory.
size_t NestingDepth(std::string_view text, size_t limit) {
    // A chip reaches five through its own object, savedComponentChips, a component, inputPins and
    // a pin. Both kinds of bracket share one counter, since matching them up is left to the
    // parser.
    size_t depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Steps over the escaped character, so an escaped quote does not end the string and
            // brackets after it are still taken as text.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Stopping one past the limit is enough for the caller, which only asks whether the
            // limit was exceeded.
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) break;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The test for a positive depth keeps a stray closing bracket from wrapping the
            // unsigned counter round to a huge value.
            --depth;
        }
    }
    return deepest;
}

template <typename Record>
std::optional<Record> Parse(std::string_view text, Sentence kind, std::string_view source, Sentence* error) {
    // Created before the checks so that their refusals use the same message form and destination
    // as a bad member. No path is set yet, so they name the document as a whole.
    Reader reader(std::move(kind), source, error);
    // Refused before any allocation that the text drives.
    if (text.size() > ChipFileJson::kMaxTextSize) {
        reader.Fail({"File_Too_Large", "is larger than 64 MB", {}});
        return std::nullopt;
    }
    if (NestingDepth(text, ChipFileJson::kMaxNesting) > ChipFileJson::kMaxNesting) {
        reader.Fail({"File_Too_Deep", "nests arrays and objects more than {0} deep", {std::to_string(ChipFileJson::kMaxNesting)}});
        return std::nullopt;
    }
    // No exception leaves the reader: a number beyond a double's range is the parser's
    // out_of_range, not a parse_error, and a huge document may not fit in memory.
    try {
        const json document = json::parse(text);
        Record record;
        // Reader has already reported the problem, so nothing more is said here.
        if (!reader.Read(document, record)) return std::nullopt;
        return record;
    } catch (const json::out_of_range& e) {
        // The parser's own words say where, in English: they go in as they are.
        reader.Fail({"File_Number_Out_Of_Range", "holds a number out of range ({0})", {e.what()}});
    } catch (const json::exception& e) {
        // The handler for out_of_range has to stand before this one, as it derives from the same
        // json::exception and would otherwise be reported as text that is not JSON.
        reader.Fail({"File_Not_Json", "is not JSON ({0})", {e.what()}});
    } catch (const std::bad_alloc&) {
        // If memory runs out while the records are being filled, path_ has not been cut back, so
        // the message names the member that was being read.
        reader.Fail({"File_No_Memory", "does not fit in memory", {}});
    } catch (const std::exception& e) {
        reader.Fail({"File_Read_Failed", "could not be read ({0})", {e.what()}});
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ChipFileJson::ToJson(const SavedChip& chip, bool prettyPrint) {
    return Write(chip, prettyPrint, {"File_Chip_Of", "the chip file of \"{0}\"", {chip.name}});
}

std::optional<std::string> ChipFileJson::ToJson(const SavedWireLayout& layout, bool prettyPrint) {
    return Write(layout, prettyPrint, {"File_A_Wire_Layout", "a wire-layout file", {}});
}

// Gives nullopt on any failure. The first problem goes into `error` when one is passed and to the
// log otherwise; `source` is used only to name the text in that message.
std::optional<SavedChip> ChipFileJson::ReadSavedChip(std::string_view text, std::string_view source, Sentence* error) {
    return Parse<SavedChip>(text, {"File_Kind_Chip", "chip file", {}}, source, error);
}

// Has no place for the caller to receive a problem, so failures are always logged.
std::optional<SavedWireLayout> ChipFileJson::ReadSavedWireLayout(std::string_view text, std::string_view source) {
    return Parse<SavedWireLayout>(text, {"File_Kind_Wires", "wire-layout file", {}}, source, nullptr);
}

}  // namespace chipsmith
