#include "tables/TestTable.h"

#include <algorithm>
#include <memory>

namespace chipsmith {

namespace {

constexpr uint32_t kMaxWidth = 63;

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
        if (magnitude > (UINT64_MAX - static_cast<uint64_t>(digit)) / static_cast<uint64_t>(base)) return false;
        magnitude = magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    }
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

    // Empty error on success.
    static std::string Compile(std::string_view text, const std::vector<std::string>& scope, Expression& out) {
        Compiler compiler{text, scope, out.items_};
        compiler.SkipSpace();
        if (std::string e = compiler.Or(); !e.empty()) return e;
        compiler.SkipSpace();
        if (compiler.pos != text.size()) return "unexpected '" + std::string(text.substr(compiler.pos)) + "'";
        return "";
    }

    std::string Evaluate(const std::vector<int64_t>& env, int64_t& result) const {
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
                    if (sb == 0) return "division by zero";
                    if (sb == -1) a = item.op == Op::Div ? 0 - a : 0;  // also INT64_MIN / -1
                    else a = static_cast<uint64_t>(item.op == Op::Div ? sa / sb : sa % sb);
                    break;
                case Op::And: a &= b; break;
                case Op::Or: a |= b; break;
                case Op::Xor: a ^= b; break;
                case Op::Shl:
                case Op::Shr:
                    if (sb < 0 || sb > 63) return "shift by " + std::to_string(sb) + " (0 to 63 allowed)";
                    a = item.op == Op::Shl ? a << sb : static_cast<uint64_t>(sa >> sb);
                    break;
                default: break;
            }
        }
        result = static_cast<int64_t>(stack.back());
        return "";
    }

private:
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
        using Level = std::string (Compiler::*)();
        std::string Binary(Level next, std::initializer_list<std::string_view> ops, std::initializer_list<Op> codes) {
            if (std::string e = (this->*next)(); !e.empty()) return e;
            while (int k = Take(ops)) {
                if (std::string e = (this->*next)(); !e.empty()) return e;
                out.push_back({*(codes.begin() + (k - 1)), 0});
            }
            return "";
        }
        std::string Or() { return Binary(&Compiler::Xor, {"|"}, {Op::Or}); }
        std::string Xor() { return Binary(&Compiler::And, {"^"}, {Op::Xor}); }
        std::string And() { return Binary(&Compiler::Shift, {"&"}, {Op::And}); }
        std::string Shift() { return Binary(&Compiler::Sum, {"<<", ">>"}, {Op::Shl, Op::Shr}); }
        std::string Sum() { return Binary(&Compiler::Product, {"+", "-"}, {Op::Add, Op::Sub}); }
        std::string Product() { return Binary(&Compiler::Unary, {"*", "/", "%"}, {Op::Mul, Op::Div, Op::Mod}); }
        std::string Unary() {
            if (int k = Take({"-", "~", "+"})) {
                if (std::string e = Unary(); !e.empty()) return e;
                if (k != 3) out.push_back({k == 1 ? Op::Negate : Op::Invert, 0});
                return "";
            }
            return Primary();
        }
        std::string Primary() {
            SkipSpace();
            if (pos >= text.size()) return "the expression ends early";
            if (text[pos] == '(') {
                ++pos;
                if (std::string e = Or(); !e.empty()) return e;
                if (!Take({")"})) return "a ')' is missing";
                return "";
            }
            const size_t start = pos;
            while (pos < text.size() && IsNameChar(text[pos])) ++pos;
            const std::string_view word = text.substr(start, pos - start);
            if (word.empty()) return "unexpected '" + std::string(text.substr(start)) + "'";
            if (IsNameStart(word.front())) {
                const auto it = std::find(scope.rbegin(), scope.rend(), word);
                if (it == scope.rend()) return "unknown variable '" + std::string(word) + "'";
                out.push_back({Op::Variable, static_cast<int64_t>(scope.rend() - it - 1)});
                return "";
            }
            int64_t value = 0;
            if (!ParseLiteral(word, value)) return "bad number '" + std::string(word) + "'";
            out.push_back({Op::Constant, value});
            return "";
        }
    };

    std::vector<Item> items_;
};

// An entry as written: a literal kind, or an expression to evaluate per row.
struct CellSource {
    TableEntry literal;
    std::unique_ptr<Expression> expression;
};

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
    for (size_t i = 0; i <= line.size(); ++i) {
        const bool end = i == line.size();
        const char c = end ? ' ' : line[i];
        if (c == '(') ++depth;
        if (c == ')') --depth;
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

// The names of the header: words, or double-quoted names with spaces. Empty error on success.
std::string SplitNames(std::string_view line, std::vector<std::string>& names) {
    size_t i = 0;
    while (true) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        if (i >= line.size()) return "";
        if (line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) return "a quoted name is not closed";
            names.emplace_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
            if (i < line.size() && !IsSpace(line[i])) return "a quoted name must be followed by a space";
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
    if (rest.size() < 2 || rest.front() != '(' || rest.back() != ')') return std::nullopt;
    return rest.substr(1, rest.size() - 2);
}

bool IsEnd(std::string_view line, std::string_view what) {
    if (!line.starts_with("end")) return false;
    const std::string_view rest = line.substr(3);
    return !rest.empty() && IsSpace(rest.front()) && Trim(rest) == what;
}

// Whether `line` starts with `word` followed by a space, a '(' or nothing.
bool StartsWord(std::string_view line, std::string_view word) {
    return line.starts_with(word) && (line.size() == word.size() || line[word.size()] == '(' || IsSpace(line[word.size()]));
}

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
            ++line;
            if (content.empty()) continue;
            std::string problem;
            if (!haveHeader) {
                problem = Header(content, result);
                haveHeader = true;
            } else if (auto args = Call(content, "loop")) {
                problem = OpenBlock(Statement::Kind::Loop, *args, line, block, open);
            } else if (auto count = Call(content, "repeat")) {
                problem = OpenBlock(Statement::Kind::Repeat, *count, line, block, open);
            } else if (IsEnd(content, "loop") || IsEnd(content, "repeat")) {
                const auto kind = IsEnd(content, "loop") ? Statement::Kind::Loop : Statement::Kind::Repeat;
                if (open.empty() || open.back()->kind != kind) {
                    problem = std::string("'") + std::string(content) + "' closes no open " +
                              (kind == Statement::Kind::Loop ? "loop" : "repeat");
                } else {
                    if (kind == Statement::Kind::Loop) scope_.pop_back();
                    open.pop_back();
                    block = open.empty() ? &top : &open.back()->body;
                }
            } else if (StartsWord(content, "loop") || StartsWord(content, "repeat")) {
                problem = StartsWord(content, "loop") ? "a loop is written loop(variable, count)" : "a repeat is written repeat(count)";
            } else {
                problem = Row(content, line, *block);
            }
            if (!problem.empty()) {
                Fail(result, line, problem);
                return result;
            }
        }
        if (!haveHeader) {
            result.error = {std::max(line, 1), "the table has no header line naming its columns"};
            return result;
        }
        if (!open.empty()) {
            const bool loop = open.back()->kind == Statement::Kind::Loop;
            Fail(result, open.back()->line, loop ? "the loop is never closed by 'end loop'" : "the repeat is never closed by 'end repeat'");
            return result;
        }
        std::vector<int64_t> env;
        if (!Expand(top, env, result)) return result;
        result.table->rows = std::move(rows_);
        return result;
    }

private:
    std::string Header(std::string_view content, TableParse& result) {
        std::vector<std::string> names;
        if (std::string e = SplitNames(content, names); !e.empty()) return e;
        const std::vector<TableColumn> all = ColumnsOf(chip_);
        TestTable table;
        for (const std::string& name : names) {
            const auto matching = [&](const TableColumn& c) { return c.name == name; };
            const auto count = std::count_if(all.begin(), all.end(), matching);
            if (count == 0) return "no input or output of the chip is named '" + name + "'";
            if (count > 1) return "'" + name + "' names both an input and an output";
            if (std::any_of(table.columns.begin(), table.columns.end(), matching)) return "the column '" + name + "' is named twice";
            const TableColumn& column = *std::find_if(all.begin(), all.end(), matching);
            if (column.width() > kMaxWidth)
                return "the column '" + name + "' has " + std::to_string(column.width()) + " signals (at most " +
                       std::to_string(kMaxWidth) + ")";
            table.columns.push_back(column);
        }
        result.table = std::move(table);
        columns_ = &result.table->columns;
        return "";
    }

    std::string OpenBlock(Statement::Kind kind, std::string_view args, int line, std::vector<Statement>*& block,
                          std::vector<Statement*>& open) {
        Statement statement;
        statement.kind = kind;
        statement.line = line;
        std::string_view count = args;
        std::string variable;
        if (kind == Statement::Kind::Loop) {
            const size_t comma = args.find(',');
            if (comma == std::string_view::npos) return "a loop is written loop(variable, count)";
            variable = std::string(Trim(args.substr(0, comma)));
            count = args.substr(comma + 1);
            if (variable.empty() || !IsNameStart(variable.front()) ||
                !std::all_of(variable.begin(), variable.end(), IsNameChar) || variable == "X" || variable == "Z" || variable == "C")
                return "'" + variable + "' cannot be the name of a loop variable";
            if (std::find(scope_.begin(), scope_.end(), variable) != scope_.end())
                return "the loop variable '" + variable + "' is already in use";
        }
        if (std::string e = Expression::Compile(count, scope_, statement.count); !e.empty()) return "bad count: " + e;
        if (kind == Statement::Kind::Loop) scope_.push_back(variable);
        block->push_back(std::move(statement));
        open.push_back(&block->back());
        block = &open.back()->body;
        return "";
    }

    std::string Row(std::string_view content, int line, std::vector<Statement>& block) {
        std::vector<std::string_view> entries;
        if (!SplitEntries(content, entries)) return "unbalanced parentheses";
        if (entries.size() != columns_->size())
            return std::to_string(entries.size()) + " entries where the table has " + std::to_string(columns_->size()) +
                   " columns";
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
                if (entry == "X" && column.input) return "X (don't care) in the input column '" + column.name + "'";
                if (entry == "C" && !column.input) return "C (a clock pulse) in the output column '" + column.name + "'";
                if (entry == "C" && column.width() != 1) return "C (a clock pulse) in the group '" + column.name + "'";
            } else if (entry.front() == '(') {
                cell.expression = std::make_unique<Expression>();
                if (std::string e = Expression::Compile(entry, scope_, *cell.expression); !e.empty())
                    return "bad expression " + std::string(entry) + ": " + e;
            } else {
                if (!ParseLiteral(entry, cell.literal.value)) return "'" + std::string(entry) + "' is not a number, X, Z, C or (expression)";
                if (std::string e = InRange(column, cell.literal.value); !e.empty()) return e;
            }
            row.cells.push_back(std::move(cell));
        }
        block.push_back(std::move(row));
        return "";
    }

    static std::string InRange(const TableColumn& column, int64_t value) {
        const uint32_t n = column.width();
        const int64_t low = n == 1 ? INT32_MIN : -(int64_t{1} << (n - 1));
        const int64_t high = n == 1 ? INT32_MAX : (int64_t{1} << n) - 1;
        if (value >= low && value <= high) return "";
        return std::to_string(value) + " does not fit the column '" + column.name + "' of " + std::to_string(n) +
               (n == 1 ? " signal" : " signals");
    }

    bool Expand(const std::vector<Statement>& block, std::vector<int64_t>& env, TableParse& result) {
        for (const Statement& statement : block) {
            if (statement.kind == Statement::Kind::Row) {
                TableRow row;
                row.line = statement.line;
                row.entries.reserve(statement.cells.size());
                for (size_t i = 0; i < statement.cells.size(); ++i) {
                    TableEntry entry = statement.cells[i].literal;
                    if (const auto& expression = statement.cells[i].expression) {
                        std::string e = expression->Evaluate(env, entry.value);
                        if (e.empty()) e = InRange((*columns_)[i], entry.value);
                        if (!e.empty()) return Fail(result, statement.line, e);
                    }
                    row.entries.push_back(entry);
                }
                if (rows_.size() >= TestTableParser::kMaxRows)
                    return Fail(result, statement.line, "the table has more than " + std::to_string(TestTableParser::kMaxRows) + " rows");
                rows_.push_back(std::move(row));
                continue;
            }
            int64_t count = 0;
            if (std::string e = statement.count.Evaluate(env, count); !e.empty()) return Fail(result, statement.line, e);
            if (count < 0) return Fail(result, statement.line, "a negative count (" + std::to_string(count) + ")");
            const bool loop = statement.kind == Statement::Kind::Loop;
            for (int64_t i = 0; i < count; ++i) {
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

    bool Fail(TableParse& result, int line, std::string reason) {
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

TableParse TestTableParser::Parse(std::string_view text, const TableInterface& chip) {
    return Parser(chip).Run(text);
}

}  // namespace chipsmith
