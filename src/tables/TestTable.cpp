/*
 * Turns test table text into plain rows in two passes. Parser::Run goes line by line, resolving
 * the header against the chip's columns and building a tree of row, loop and repeat statements
 * whose expressions are compiled but not yet evaluated. Parser::Expand then walks that tree depth
 * first, evaluating counts and entries with the current loop values and appending finished rows.
 * Problems travel up as optional sentences until Fail attaches a line number and drops the table,
 * so parsing stops at the first one. Both passes must agree on loop variable order, since compiled
 * expressions refer to variables by position.
 */
#include "tables/TestTable.h"

#include <algorithm>
#include <memory>

namespace chipsmith {

namespace {

// Header refuses wider columns, so the shift counts in InRange never go above this.
constexpr uint32_t kMaxWidth = 63;

// Why a piece of a table cannot be read; nothing when it can.
using Problem = std::optional<Sentence>;

// Counting '\r' as space lets Trim remove it from lines ending in "\r\n". '\n' is absent because
// Run has already split the text there.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// The line without its comment: '#' outside double quotes starts one.
std::string_view StripComment(std::string_view line) {
    // A quote toggles the state, so a header name such as "A # B" keeps its '#'. If a quote is
    // never closed, the rest of the line stays, and SplitNames can then report the open quote in a
    // header.
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '#' && !quoted) return line.substr(0, i);
    }
    return line;
}

// A literal: decimal, 0b or 0x, with an optional leading minus. False when `text` is not one or
// does not fit 64 bits.
bool ParseLiteral(std::string_view text, int64_t& value) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    int base = 10;
    // The prefix counts only when a digit position follows it. A bare "0x" stays in base 10, where
    // the 'x' is refused as a digit.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'b' || text[1] == 'B' || text[1] == 'x' || text[1] == 'X')) {
        base = (text[1] == 'b' || text[1] == 'B') ? 2 : 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return false;
    uint64_t magnitude = 0;
    for (char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0 || digit >= base) return false;
        // Tests before multiplying that magnitude * base + digit still fits 64 bits, because
        // unsigned arithmetic would otherwise wrap without notice and a huge literal would read as
        // a small one.
        if (magnitude > (UINT64_MAX - static_cast<uint64_t>(digit)) / static_cast<uint64_t>(base)) return false;
        magnitude = magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    }
    // The negative side reaches one further than the positive: 9223372036854775808 is refused
    // without a minus and accepted with one. Negating in unsigned arithmetic below makes that
    // lowest value without signed overflow.
    const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
    if (magnitude > limit) return false;
    value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    return true;
}

// An integer expression compiled to postfix over the loop variables in scope.
class Expression {
public:
    enum class Op : uint8_t { Constant, Variable, Negate, Invert, Add, Sub, Mul, Div, Mod, And, Or, Xor, Shl, Shr };
    struct Item {
        Op op;
        int64_t value;  // Constant: the value; Variable: its index in the environment
    };

    // Nothing on success.
    static Problem Compile(std::string_view text, const std::vector<std::string>& scope, Expression& out) {
        // Items are appended to `out`, which must therefore start empty. After a failure it may
        // hold part of an expression and must not be evaluated.
        Compiler compiler{text, scope, out.items_};
        compiler.SkipSpace();
        if (Problem e = compiler.Or()) return e;
        compiler.SkipSpace();
        // Or() stops at the first thing that cannot continue the expression, so leftover text is
        // an error: "1 2" reports '2', and an entry written "(1)(2)" reports '(2)'.
        if (compiler.pos != text.size())
            return Sentence{"Table_Unexpected", "unexpected '{0}'", {std::string(text.substr(compiler.pos))}};
        return {};
    }

    // `env` holds the values of the loop variables, outermost first, in the order of the scope
    // given to Compile. A successful compile leaves exactly one value on the stack at the end. On
    // a problem `result` is left untouched.
    Problem Evaluate(const std::vector<int64_t>& env, int64_t& result) const {
        // Values are kept unsigned so that negation, addition, subtraction and multiplication wrap
        // modulo 2^64 instead of overflowing a signed type. Division, remainder, right shift and
        // the checks on the right operand use the signed views.
        std::vector<uint64_t> stack;
        stack.reserve(items_.size());
        for (const Item& item : items_) {
            if (item.op == Op::Constant) {
                stack.push_back(static_cast<uint64_t>(item.value));
                continue;
            }
            if (item.op == Op::Variable) {
                stack.push_back(static_cast<uint64_t>(env[static_cast<size_t>(item.value)]));
                continue;
            }
            if (item.op == Op::Negate || item.op == Op::Invert) {
                stack.back() = item.op == Op::Negate ? 0 - stack.back() : ~stack.back();
                continue;
            }
            // The right operand was pushed last, so it comes off first. `a` then refers to the
            // left operand's slot, and writing to it replaces both operands with the result.
            const uint64_t b = stack.back();
            stack.pop_back();
            uint64_t& a = stack.back();
            const auto sa = static_cast<int64_t>(a), sb = static_cast<int64_t>(b);
            switch (item.op) {
                case Op::Add: a += b; break;
                case Op::Sub: a -= b; break;
                case Op::Mul: a *= b; break;
                case Op::Div:
                case Op::Mod:
                    if (sb == 0) return Sentence{"Table_Division_By_Zero", "division by zero", {}};
                    // The quotient of INT64_MIN and -1 does not fit int64_t, so this divisor never
                    // reaches the signed operators. Other divisions truncate toward zero: -7 / 2
                    // gives -3 and -7 % 2 gives -1.
                    if (sb == -1) a = item.op == Op::Div ? 0 - a : 0;  // also INT64_MIN / -1
                    else a = static_cast<uint64_t>(item.op == Op::Div ? sa / sb : sa % sb);
                    break;
                case Op::And: a &= b; break;
                case Op::Or: a |= b; break;
                case Op::Xor: a ^= b; break;
                case Op::Shl:
                case Op::Shr:
                    // Shifting a 64-bit value by a negative count or by 64 and more is undefined
                    // in C++, hence the check before either shift.
                    if (sb < 0 || sb > 63) return Sentence{"Table_Shift_Range", "shift by {0} (0 to 63 allowed)", {std::to_string(sb)}};
                    // The left shift works on raw bits, while the right shift goes through the
                    // signed view and copies the sign bit: -8 >> 1 is -4.
                    a = item.op == Op::Shl ? a << sb : static_cast<uint64_t>(sa >> sb);
                    break;
                default: break;
            }
        }
        result = static_cast<int64_t>(stack.back());
        return {};
    }

private:
    // A recursive descent parser with one method per precedence level, from Or, which binds
    // loosest, down to Unary and Primary. Each level appends its operands' items before its own
    // operator, which yields the postfix order. It borrows its text, scope and output, so it lives
    // no longer than the Compile call.
    struct Compiler {
        std::string_view text;
        const std::vector<std::string>& scope;
        std::vector<Item>& out;
        size_t pos = 0;

        void SkipSpace() {
            while (pos < text.size() && IsSpace(text[pos])) ++pos;
        }
        // The operator at the cursor among `ops` (longest first), consumed; 0 when none.
        int Take(std::initializer_list<std::string_view> ops) {
            // Spaces are consumed even when no operator matches, so the cursor may move on a
            // result of 0.
            SkipSpace();
            int index = 1;
            for (std::string_view op : ops) {
                if (text.substr(pos, op.size()) == op) {
                    pos += op.size();
                    return index;
                }
                ++index;
            }
            return 0;
        }
        using Level = Problem (Compiler::*)();
        // Parses one left-associative level. An operator is emitted as soon as its right operand
        // is done, so "10 - 4 - 3" becomes 10 4 - 3 - and gives 3. `ops` and `codes` must list the
        // same operators in the same order, because the 1-based result of Take picks the code.
        Problem Binary(Level next, std::initializer_list<std::string_view> ops, std::initializer_list<Op> codes) {
            if (Problem e = (this->*next)()) return e;
            while (int k = Take(ops)) {
                if (Problem e = (this->*next)()) return e;
                out.push_back({*(codes.begin() + (k - 1)), 0});
            }
            return {};
        }
        Problem Or() { return Binary(&Compiler::Xor, {"|"}, {Op::Or}); }
        Problem Xor() { return Binary(&Compiler::And, {"^"}, {Op::Xor}); }
        Problem And() { return Binary(&Compiler::Shift, {"&"}, {Op::And}); }
        Problem Shift() { return Binary(&Compiler::Sum, {"<<", ">>"}, {Op::Shl, Op::Shr}); }
        Problem Sum() { return Binary(&Compiler::Product, {"+", "-"}, {Op::Add, Op::Sub}); }
        Problem Product() { return Binary(&Compiler::Unary, {"*", "/", "%"}, {Op::Mul, Op::Div, Op::Mod}); }
        Problem Unary() {
            // The call to itself allows stacked signs, and the operator nearest the operand is
            // emitted first: "-~x" becomes x, Invert, Negate. A plus, the third choice, emits
            // nothing.
            if (int k = Take({"-", "~", "+"})) {
                if (Problem e = Unary()) return e;
                if (k != 3) out.push_back({k == 1 ? Op::Negate : Op::Invert, 0});
                return {};
            }
            return Primary();
        }
        Problem Primary() {
            SkipSpace();
            if (pos >= text.size()) return Sentence{"Table_Expression_Ends", "the expression ends early", {}};
            if (text[pos] == '(') {
                ++pos;
                // Parentheses restart at the loosest level and leave no item behind; they affect
                // only the order in which the items are emitted.
                if (Problem e = Or()) return e;
                if (!Take({")"})) return Sentence{"Table_Parenthesis_Missing", "a ')' is missing", {}};
                return {};
            }
            const size_t start = pos;
            while (pos < text.size() && IsNameChar(text[pos])) ++pos;
            const std::string_view word = text.substr(start, pos - start);
            if (word.empty()) return Sentence{"Table_Unexpected", "unexpected '{0}'", {std::string(text.substr(start))}};
            // A word starting with a letter or underscore is a variable, so a literal has to start
            // with a digit. A minus is not part of the word; Unary has already taken it as an
            // operator.
            if (IsNameStart(word.front())) {
                const auto it = std::find(scope.rbegin(), scope.rend(), word);
                if (it == scope.rend()) return Sentence{"Table_Unknown_Variable", "unknown variable '{0}'", {std::string(word)}};
                // Turns the reverse iterator into an index from the front: with scope {i, j}, j is
                // found at rbegin, and 2 - 0 - 1 gives 1. Expand keeps the value of j at that same
                // index.
                out.push_back({Op::Variable, static_cast<int64_t>(scope.rend() - it - 1)});
                return {};
            }
            int64_t value = 0;
            if (!ParseLiteral(word, value)) return Sentence{"Table_Bad_Number", "bad number '{0}'", {std::string(word)}};
            out.push_back({Op::Constant, value});
            return {};
        }
    };

    std::vector<Item> items_;
};

// An entry as written: a literal kind, or an expression to evaluate per row.
struct CellSource {
    TableEntry literal;
    std::unique_ptr<Expression> expression;
};

// A node of the tree built before expansion. `line` is the source line, which is carried into each
// row made from it and into errors found during expansion.
struct Statement {
    enum class Kind : uint8_t { Row, Loop, Repeat };
    Kind kind = Kind::Row;
    int line = 0;
    std::vector<CellSource> cells;    // Row
    Expression count;                 // Loop, Repeat
    std::vector<Statement> body;      // Loop, Repeat
};

// Splits a row at spaces and tabs outside parentheses.
bool SplitEntries(std::string_view line, std::vector<std::string_view>& entries) {
    int depth = 0;
    size_t start = std::string_view::npos;
    // Runs one step past the end, where a made-up space closes the last entry. "1 (i + 1) X" gives
    // three entries, since the spaces inside the parentheses are seen at depth 1.
    for (size_t i = 0; i <= line.size(); ++i) {
        const bool end = i == line.size();
        const char c = end ? ' ' : line[i];
        if (c == '(') ++depth;
        if (c == ')') --depth;
        // Refuses a ')' that comes before its '(', such as ")(", which the final balance check
        // alone would let through.
        if (depth < 0) return false;
        if (IsSpace(c) && depth == 0) {
            if (start != std::string_view::npos) entries.push_back(line.substr(start, i - start));
            start = std::string_view::npos;
        } else if (start == std::string_view::npos) {
            start = i;
        }
    }
    return depth == 0;
}

// The names of the header: words, or double-quoted names with spaces. Nothing on success.
Problem SplitNames(std::string_view line, std::vector<std::string>& names) {
    size_t i = 0;
    while (true) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        if (i >= line.size()) return {};
        if (line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) return Sentence{"Table_Quote_Open", "a quoted name is not closed", {}};
            names.emplace_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
            // Without this check, "A"B would be read as two names.
            if (i < line.size() && !IsSpace(line[i]))
                return Sentence{"Table_Quote_Space", "a quoted name must be followed by a space", {}};
        } else {
            const size_t start = i;
            while (i < line.size() && !IsSpace(line[i])) ++i;
            names.emplace_back(line.substr(start, i - start));
        }
    }
}

// `keyword(args)` with spaces allowed around the parenthesis; the arguments, or nullopt.
std::optional<std::string_view> Call(std::string_view line, std::string_view keyword) {
    if (!line.starts_with(keyword)) return std::nullopt;
    std::string_view rest = Trim(line.substr(keyword.size()));
    // The size check keeps front() and back() off an empty string. Just the outermost characters
    // are looked at, so "repeat(2) + (3)" passes here with "2) + (3" as its argument and is then
    // refused by Expression::Compile.
    if (rest.size() < 2 || rest.front() != '(' || rest.back() != ')') return std::nullopt;
    return rest.substr(1, rest.size() - 2);
}

// Needs at least one space after "end" and accepts more, so "end   loop" closes a loop while
// "endloop" does not.
bool IsEnd(std::string_view line, std::string_view what) {
    if (!line.starts_with("end")) return false;
    const std::string_view rest = line.substr(3);
    return !rest.empty() && IsSpace(rest.front()) && Trim(rest) == what;
}

// Whether `line` starts with `word` followed by a space, a '(' or nothing.
bool StartsWord(std::string_view line, std::string_view word) {
    return line.starts_with(word) && (line.size() == word.size() || line[word.size()] == '(' || IsSpace(line[word.size()]));
}

// Serves a single Run: the scope and the collected rows are members that nothing resets. The chip
// is held by reference and must outlive that call.
class Parser {
public:
    Parser(const TableInterface& chip) : chip_(chip) {}

    TableParse Run(std::string_view text) {
        TableParse result;
        std::vector<Statement> top;
        // Open loops and repeats: the statement being filled and its block's variable (or "").
        std::vector<Statement*> open;
        std::vector<Statement>* block = &top;
        bool haveHeader = false;
        int line = 0;
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            const std::string_view content = Trim(StripComment(text.substr(start, end - start)));
            start = end + 1;
            // Counted before blank and comment lines are skipped, so reported numbers match the
            // source text.
            ++line;
            if (content.empty()) continue;
            Problem problem;
            if (!haveHeader) {
                problem = Header(content, result);
                haveHeader = true;
            } else if (auto args = Call(content, "loop")) {
                problem = OpenBlock(Statement::Kind::Loop, *args, line, block, open);
            } else if (auto count = Call(content, "repeat")) {
                problem = OpenBlock(Statement::Kind::Repeat, *count, line, block, open);
            } else if (IsEnd(content, "loop") || IsEnd(content, "repeat")) {
                const auto kind = IsEnd(content, "loop") ? Statement::Kind::Loop : Statement::Kind::Repeat;
                // Blocks must close in reverse order of opening; "end loop" while a repeat is
                // innermost is refused even if a loop is open further out.
                if (open.empty() || open.back()->kind != kind) {
                    problem = kind == Statement::Kind::Loop
                                  ? Sentence{"Table_Closes_No_Loop", "'{0}' closes no open loop", {std::string(content)}}
                                  : Sentence{"Table_Closes_No_Repeat", "'{0}' closes no open repeat", {std::string(content)}};
                } else {
                    // Only loops add a name to the scope, so a repeat must leave it alone, or the
                    // enclosing loop's variable would vanish.
                    if (kind == Statement::Kind::Loop) scope_.pop_back();
                    open.pop_back();
                    block = open.empty() ? &top : &open.back()->body;
                }
            } else if (StartsWord(content, "loop") || StartsWord(content, "repeat")) {
                problem = StartsWord(content, "loop") ? LoopForm() : RepeatForm();
            } else {
                problem = Row(content, line, *block);
            }
            if (problem) {
                Fail(result, line, std::move(*problem));
                return result;
            }
        }
        if (!haveHeader) {
            result.error = {std::max(line, 1), {"Table_No_Header", "the table has no header line naming its columns", {}}};
            return result;
        }
        // The innermost open block is the one reported, at the line that opened it.
        if (!open.empty()) {
            const bool loop = open.back()->kind == Statement::Kind::Loop;
            Fail(result, open.back()->line,
                 loop ? Sentence{"Table_Loop_Open", "the loop is never closed by 'end loop'", {}}
                      : Sentence{"Table_Repeat_Open", "the repeat is never closed by 'end repeat'", {}});
            return result;
        }
        std::vector<int64_t> env;
        if (!Expand(top, env, result)) return result;
        result.table->rows = std::move(rows_);
        return result;
    }

private:
    Problem Header(std::string_view content, TableParse& result) {
        std::vector<std::string> names;
        if (Problem e = SplitNames(content, names)) return e;
        const std::vector<TableColumn> all = ColumnsOf(chip_);
        TestTable table;
        for (const std::string& name : names) {
            const auto matching = [&](const TableColumn& c) { return c.name == name; };
            // ColumnsOf gives a name at most once per bar, so a count of 2 means it stands on both
            // the input and the output side.
            const auto count = std::count_if(all.begin(), all.end(), matching);
            if (count == 0) return Sentence{"Table_Unknown_Column", "no input or output of the chip is named '{0}'", {name}};
            if (count > 1) return Sentence{"Table_Both_Sides", "'{0}' names both an input and an output", {name}};
            if (std::any_of(table.columns.begin(), table.columns.end(), matching))
                return Sentence{"Table_Column_Twice", "the column '{0}' is named twice", {name}};
            const TableColumn& column = *std::find_if(all.begin(), all.end(), matching);
            if (column.width() > kMaxWidth)
                return Sentence{"Table_Column_Wide", "the column '{0}' has {1} signals (at most {2})",
                                {name, std::to_string(column.width()), std::to_string(kMaxWidth)}};
            table.columns.push_back(column);
        }
        result.table = std::move(table);
        // Points into `result`, the one object Run uses through both passes. Fail destroys these
        // columns, and nothing may use the pointer after that.
        columns_ = &result.table->columns;
        return {};
    }

    Problem OpenBlock(Statement::Kind kind, std::string_view args, int line, std::vector<Statement>*& block,
                          std::vector<Statement*>& open) {
        Statement statement;
        statement.kind = kind;
        statement.line = line;
        std::string_view count = args;
        std::string variable;
        if (kind == Statement::Kind::Loop) {
            const size_t comma = args.find(',');
            if (comma == std::string_view::npos) return LoopForm();
            variable = std::string(Trim(args.substr(0, comma)));
            count = args.substr(comma + 1);
            // X, Z and C are refused as names because a row reads them as entry kinds.
            if (variable.empty() || !IsNameStart(variable.front()) ||
                !std::all_of(variable.begin(), variable.end(), IsNameChar) || variable == "X" || variable == "Z" || variable == "C")
                return Sentence{"Table_Bad_Variable", "'{0}' cannot be the name of a loop variable", {variable}};
            if (std::find(scope_.begin(), scope_.end(), variable) != scope_.end())
                return Sentence{"Table_Variable_In_Use", "the loop variable '{0}' is already in use", {variable}};
        }
        // The count is compiled before the loop's own name enters the scope, so "loop(i, i)" fails
        // with an unknown variable, while the variables of enclosing loops can be used.
        if (Problem e = Expression::Compile(count, scope_, statement.count))
            return Sentence{"Table_Bad_Count", "bad count: {0}", {}, {std::move(*e)}};
        if (kind == Statement::Kind::Loop) scope_.push_back(variable);
        block->push_back(std::move(statement));
        // This pointer stays valid because new statements go into the open block's body; the
        // vector that holds the block does not grow again until the block is closed and its
        // pointer popped.
        open.push_back(&block->back());
        block = &open.back()->body;
        return {};
    }

    Problem Row(std::string_view content, int line, std::vector<Statement>& block) {
        std::vector<std::string_view> entries;
        if (!SplitEntries(content, entries)) return Sentence{"Table_Unbalanced", "unbalanced parentheses", {}};
        if (entries.size() != columns_->size())
            return Sentence{"Table_Entry_Count", "{0} entries where the table has {1} columns",
                            {std::to_string(entries.size()), std::to_string(columns_->size())}};
        Statement row;
        row.line = line;
        for (size_t i = 0; i < entries.size(); ++i) {
            const std::string_view entry = entries[i];
            const TableColumn& column = (*columns_)[i];
            CellSource cell;
            if (entry == "X" || entry == "Z" || entry == "C") {
                cell.literal.kind = entry == "X" ? TableEntry::Kind::DontCare
                                    : entry == "Z" ? TableEntry::Kind::HighZ
                                                   : TableEntry::Kind::Pulse;
                // X means no comparison, which has no sense for an input to be set. C is limited
                // to a single input signal, while Z is accepted in either kind of column and at
                // any width.
                if (entry == "X" && column.input)
                    return Sentence{"Table_X_Input", "X (don't care) in the input column '{0}'", {column.name}};
                if (entry == "C" && !column.input)
                    return Sentence{"Table_C_Output", "C (a clock pulse) in the output column '{0}'", {column.name}};
                if (entry == "C" && column.width() != 1)
                    return Sentence{"Table_C_Group", "C (a clock pulse) in the group '{0}'", {column.name}};
            } else if (entry.front() == '(') {
                cell.expression = std::make_unique<Expression>();
                if (Problem e = Expression::Compile(entry, scope_, *cell.expression))
                    return Sentence{"Table_Bad_Expression", "bad expression {0}: {1}", {std::string(entry)}, {std::move(*e)}};
            } else {
                if (!ParseLiteral(entry, cell.literal.value))
                    return Sentence{"Table_Bad_Entry", "'{0}' is not a number, X, Z, C or (expression)", {std::string(entry)}};
                // A written number is checked here, once, even inside a loop that runs zero times.
                // The value of an expression depends on the loop variables, so Expand checks it
                // for each row it makes.
                if (Problem e = InRange(column, cell.literal.value)) return e;
            }
            row.cells.push_back(std::move(cell));
        }
        block.push_back(std::move(row));
        return {};
    }

    // A group of n signals accepts both signed and unsigned readings: 4 signals take -8 to 15, so
    // -1 and 15 are both allowed. A single signal is not held to 0 and 1 but takes the full 32-bit
    // signed range.
    static Problem InRange(const TableColumn& column, int64_t value) {
        const uint32_t n = column.width();
        const int64_t low = n == 1 ? INT32_MIN : -(int64_t{1} << (n - 1));
        const int64_t high = n == 1 ? INT32_MAX : (int64_t{1} << n) - 1;
        if (value >= low && value <= high) return {};
        if (n == 1)
            return Sentence{"Table_Out_Of_Range_One", "{0} does not fit the column '{1}' of 1 signal",
                            {std::to_string(value), column.name}};
        return Sentence{"Table_Out_Of_Range", "{0} does not fit the column '{1}' of {2} signals",
                        {std::to_string(value), column.name, std::to_string(n)}};
    }

    // Appends the rows of `block` in running order. `env` holds the values of the enclosing loops
    // and is the same on return as on entry. On false, Fail has already stored the error and
    // dropped the table, so callers just pass the result up.
    bool Expand(const std::vector<Statement>& block, std::vector<int64_t>& env, TableParse& result) {
        for (const Statement& statement : block) {
            if (statement.kind == Statement::Kind::Row) {
                TableRow row;
                row.line = statement.line;
                row.entries.reserve(statement.cells.size());
                for (size_t i = 0; i < statement.cells.size(); ++i) {
                    TableEntry entry = statement.cells[i].literal;
                    if (const auto& expression = statement.cells[i].expression) {
                        Problem e = expression->Evaluate(env, entry.value);
                        if (!e) e = InRange((*columns_)[i], entry.value);
                        if (e) return Fail(result, statement.line, std::move(*e));
                    }
                    row.entries.push_back(entry);
                }
                // Tested before the row is added, so exactly kMaxRows rows are accepted and a
                // runaway loop stops at the next one.
                if (rows_.size() >= TestTableParser::kMaxRows)
                    return Fail(result, statement.line,
                                {"Table_Too_Many_Rows", "the table has more than {0} rows", {std::to_string(TestTableParser::kMaxRows)}});
                rows_.push_back(std::move(row));
                continue;
            }
            int64_t count = 0;
            // An inner count is evaluated anew on each outer pass and may depend on it: "loop(j,
            // i)" inside "loop(i, 3)" runs 0, 1 and 2 times, which makes 3 rows from a one-row
            // body. A count of 0 is valid and adds nothing.
            if (Problem e = statement.count.Evaluate(env, count)) return Fail(result, statement.line, std::move(*e));
            if (count < 0) return Fail(result, statement.line, {"Table_Negative_Count", "a negative count ({0})", {std::to_string(count)}});
            const bool loop = statement.kind == Statement::Kind::Loop;
            for (int64_t i = 0; i < count; ++i) {
                // Mirrors the scope during compilation: loops add a value and repeats do not.
                // Adding one for a repeat would shift the indices stored in the expressions inside
                // it.
                if (loop) env.push_back(i);
                const bool expanded = Expand(statement.body, env, result);
                if (loop) env.pop_back();
                if (!expanded) return false;
                // An empty body never grows the table, whatever the count.
                if (statement.body.empty()) break;
            }
        }
        return true;
    }

    static Sentence LoopForm() { return {"Table_Loop_Form", "a loop is written loop(variable, count)", {}}; }
    static Sentence RepeatForm() { return {"Table_Repeat_Form", "a repeat is written repeat(count)", {}}; }

    // Dropping the table keeps a half-built one from being returned with an error. It returns
    // false so that Expand can report and stop in one statement.
    bool Fail(TableParse& result, int line, Sentence reason) {
        result.table.reset();
        result.error = {line, std::move(reason)};
        return false;
    }

    const TableInterface& chip_;
    const std::vector<TableColumn>* columns_ = nullptr;
    std::vector<std::string> scope_;
    std::vector<TableRow> rows_;
};

}  // namespace

std::vector<TableColumn> ColumnsOf(const TableInterface& chip) {
    std::vector<TableColumn> columns;
    const auto add = [&columns](const std::vector<std::string>& names, bool input) {
        // The search for an existing name starts at this bar's first column, so an output never
        // joins an input of the same name. Inputs D, D, CLK and output D give an input D with
        // members 0 and 1, an input CLK with member 2, and a separate output D with member 0.
        const size_t first = columns.size();
        for (uint32_t i = 0; i < names.size(); ++i) {
            const auto it = std::find_if(columns.begin() + static_cast<std::ptrdiff_t>(first), columns.end(),
                                         [&](const TableColumn& c) { return c.name == names[i]; });
            if (it != columns.end()) it->members.push_back(i);
            else columns.push_back({names[i], input, {i}});
        }
    };
    add(chip.inputs, true);
    add(chip.outputs, false);
    return columns;
}

// A new Parser for each call starts with an empty scope and no rows, so one parse cannot affect
// the next.
TableParse TestTableParser::Parse(std::string_view text, const TableInterface& chip) {
    return Parser(chip).Run(text);
}

}  // namespace chipsmith
