/*
 * Runs a project's test tables against its chips, and prints the truth table of a single chip.
 * TestCommand finds the tables, and for each one reopens the chip, parses the text against the
 * chip's interface and runs the rows, gathering everything in a TableReport. The console text and
 * the JUnit file are both made from these reports, through the same FailureLines and ErrorLine, so
 * they word a failure alike. A table that cannot be run is an error and does not stop the others.
 * TableCommand shares only the checks and the loading.
 */
#include "app/cli/TestCommand.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/cli/CliOptions.h"
#include "app/cli/ProjectSession.h"
#include "persistence/SaveSystem.h"
#include "tables/TableRunner.h"
#include "tables/TestTable.h"
#include "tables/TruthTable.h"

namespace chipsmith {

namespace fs = std::filesystem;

namespace {

// The result of one table. Either error is set and rows is empty, or rows holds one outcome for
// each row run, in table order.
struct TableReport {
    std::string chip;
    std::string file;  // as printed: Tests/<chip>.txt
    std::optional<TableError> error;
    std::vector<RowOutcome> rows;
};

// Escapes what would end a text node or a double-quoted attribute. Apostrophes pass through, which
// is sound only because the attributes written here use double quotes.
std::string XmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// One line for not settling and one for each mismatched column, so a single row can give several,
// such as "FAIL AND Tests/AND.txt:3: OUT expected 1 got 0".
std::vector<std::string> FailureLines(const TableReport& report, const RowOutcome& row, int maxSteps) {
    std::vector<std::string> lines;
    const std::string where = report.chip + " " + report.file + ":" + std::to_string(row.line) + ": ";
    if (!row.settled) lines.push_back("FAIL " + where + "did not settle within " + std::to_string(maxSteps) + " steps");
    for (const ColumnMismatch& m : row.mismatches)
        lines.push_back("FAIL " + where + m.column + " expected " + m.expected + " got " + m.actual);
    return lines;
}

std::string ErrorLine(const TableReport& report) {
    const std::string line = report.error->line > 0 ? ":" + std::to_string(report.error->line) : "";
    return "ERROR " + report.chip + " " + report.file + line + ": " + report.error->reason.Plain();
}

// Writes one testsuite for each table and one testcase for each row. The document is built in
// memory first, so the file is opened only when the whole text is ready.
bool WriteJUnit(const fs::path& path, const std::vector<TableReport>& reports, int maxSteps) {
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites>\n";
    for (const TableReport& report : reports) {
        const size_t failures = static_cast<size_t>(
            std::count_if(report.rows.begin(), report.rows.end(), [](const RowOutcome& r) { return !r.passed(); }));
        // A table error has no rows to count, so it is shown as one testcase holding the error:
        // tests 1, failures 0, errors 1.
        const size_t tests = report.error ? 1 : report.rows.size();
        xml << "  <testsuite name=\"" << XmlEscaped(report.chip) << "\" file=\"" << XmlEscaped(report.file)
            << "\" tests=\"" << tests << "\" failures=\"" << failures << "\" errors=\"" << (report.error ? 1 : 0)
            << "\">\n";
        if (report.error) {
            xml << "    <testcase name=\"line " << report.error->line << "\" classname=\"" << XmlEscaped(report.chip)
                << "\">\n      <error message=\"" << XmlEscaped(report.error->reason.Plain()) << "\">"
                << XmlEscaped(ErrorLine(report)) << "</error>\n    </testcase>\n";
        }
        for (const RowOutcome& row : report.rows) {
            xml << "    <testcase name=\"line " << row.line << "\" classname=\"" << XmlEscaped(report.chip) << "\"";
            if (row.passed()) {
                xml << "/>\n";
                continue;
            }
            const std::vector<std::string> lines = FailureLines(report, row, maxSteps);
            std::string text;
            for (const std::string& l : lines) text += l + "\n";
            // The attribute takes the first line without its prefix: "FAIL AND Tests/AND.txt:3:
            // OUT expected 1 got 0" becomes "OUT expected 1 got 0". This relies on a row that did
            // not pass giving at least one line.
            const std::string message = lines.front().substr(lines.front().find(": ") + 2);
            xml << ">\n      <failure message=\"" << XmlEscaped(message) << "\">" << XmlEscaped(text)
                << "</failure>\n    </testcase>\n";
        }
        xml << "  </testsuite>\n";
    }
    xml << "</testsuites>\n";
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << xml.str();
    // Closed before the state is read, so an error in the last flush counts as a failed write.
    file.close();
    return static_cast<bool>(file);
}

// Whether `path` would land inside `folder` (which the command line never writes into).
bool Inside(const fs::path& path, const fs::path& folder) {
    std::error_code ec;
    // weakly_canonical resolves links in the part of the path that exists and accepts a rest that
    // does not, as the report file may not have been made yet.
    const fs::path a = fs::weakly_canonical(fs::absolute(path, ec), ec);
    const fs::path b = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    // Compares whole path components, not characters: /d/data/out.xml starts with all of /d/data
    // and is inside, while /d/data2/out.xml differs at the second component and is not.
    const auto [end, _] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    return end == b.end();
}

// An unopened file leaves ok false, so the caller can tell it from an empty table, which gives
// empty text with ok true.
std::string ReadFile(const fs::path& path, bool& ok) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    ok = static_cast<bool>(file) || file.eof();
    return text.str();
}

}  // namespace

int TestCommand(const CliOptions& options) {
    if (std::string problem = ProjectSession::CheckArguments(options.data, options.project); !problem.empty()) {
        std::cerr << "chipsmith-cli: " << problem << '\n';
        return 2;
    }
    // Checked before the session starts, so a refused path costs no loading and runs no tests.
    if (options.junit && Inside(*options.junit, options.data)) {
        std::cerr << "chipsmith-cli: the JUnit file " << options.junit->string() << " would be inside the data folder\n";
        return 2;
    }
    if (options.haveChip && (!SaveSystem::IsSafeChipName(options.chip) || options.chip.empty())) {
        std::cerr << "chipsmith-cli: '" << options.chip << "' cannot be the name of a chip\n";
        return 2;
    }
    ProjectSession session(options.data, options.project);
    // A failed load does not end the command: the tables still run, and the exit status is 1
    // whatever they give.
    const bool loaded = session.LoadChips();

    // Tables by chip name; Tests/.txt belongs to the unnamed workspace circuit and is skipped.
    const fs::path testsFolder = session.ProjectFolder() / "Tests";
    std::vector<std::string> chips;
    std::error_code ec;
    // A missing Tests folder only sets ec and yields no entries, which leads to the message about
    // no test tables.
    for (const fs::directory_entry& entry : fs::directory_iterator(testsFolder, ec)) {
        const fs::path name = entry.path().filename();
        // The standard library takes a leading dot as part of the stem, so ".txt" has no extension
        // and already fails the extension test.
        if (!entry.is_regular_file(ec) || name.extension() != ".txt" || name.stem().empty() || name.string() == ".txt") continue;
        chips.push_back(name.stem().string());
    }
    // Directory order is unspecified; sorting keeps the reports in the same order from run to run.
    std::sort(chips.begin(), chips.end());
    if (options.haveChip) {
        if (std::find(chips.begin(), chips.end(), options.chip) == chips.end()) {
            std::cerr << "chipsmith-cli: the chip " << options.chip << " has no test table (" << (testsFolder / (options.chip + ".txt")).string()
                      << ")\n";
            return 1;
        }
        chips.assign(1, options.chip);
    }
    if (chips.empty()) {
        std::cout << "no test tables in project " << options.project << '\n';
        return loaded ? 0 : 1;
    }

    std::vector<TableReport> reports;
    size_t passed = 0, failed = 0, errors = 0;
    std::string out;
    for (const std::string& chip : chips) {
        // The reference holds only until the next emplace_back, which may move the reports, so it
        // is used within this pass alone.
        TableReport& report = reports.emplace_back();
        report.chip = chip;
        report.file = "Tests/" + chip + ".txt";
        bool read = false;
        const std::string text = ReadFile(testsFolder / (chip + ".txt"), read);
        // From here each stage runs only if the one before it set no error, so definition and
        // table are filled wherever they are dereferenced.
        std::unique_ptr<ChipDefinition> definition;
        if (!read) {
            // The command line's own reasons: it speaks English only, so they have no key.
            report.error = TableError{0, {"", "the table cannot be read", {}}};
        } else if (!SaveSystem::IsSafeChipName(chip) || !(definition = session.Reopen(chip))) {
            report.error = TableError{0, {"", "the chip {0} does not exist or does not load", {chip}}};
        }
        std::optional<TestTable> table;
        if (!report.error) {
            TableParse parse = TestTableParser::Parse(text, InterfaceOf(*definition));
            if (parse.table) table = std::move(parse.table);
            else report.error = parse.error;
        }
        std::unique_ptr<TableRunner> runner;
        if (!report.error) {
            Sentence error;
            // One runner serves all rows of the table. Without a seed option it gets 0.
            runner = TableRunner::Create(*definition, options.seed.value_or(0), options.maxSteps, error);
            if (!runner) report.error = TableError{0, error};
        }
        if (report.error) {
            ++errors;
            out += ErrorLine(report) + "\n";
            // Leaves rows empty, which the JUnit counts depend on.
            continue;
        }
        report.rows.reserve(table->rows.size());
        for (const TableRow& row : table->rows) {
            report.rows.push_back(runner->Run(*table, row));
            const RowOutcome& outcome = report.rows.back();
            if (outcome.passed()) {
                ++passed;
                continue;
            }
            ++failed;
            for (const std::string& line : FailureLines(report, outcome, options.maxSteps)) out += line + "\n";
        }
    }
    out += "summary: " + std::to_string(passed) + " rows passed, " + std::to_string(failed) + " rows failed, " +
           std::to_string(errors) + " table errors\n";
    // Results are collected in out and printed in one go, so warnings and errors from the session
    // appear before them.
    std::cout << out << std::flush;
    if (options.junit && !WriteJUnit(*options.junit, reports, options.maxSteps)) {
        std::cerr << "chipsmith-cli: the JUnit file " << options.junit->string() << " could not be written\n";
        return 1;
    }
    // Zero needs a complete load, no failed row and no table error; one failed row among a hundred
    // gives 1.
    return loaded && failed == 0 && errors == 0 ? 0 : 1;
}

// The chip name is required here, unlike in TestCommand, and no table file is read.
int TableCommand(const CliOptions& options) {
    if (std::string problem = ProjectSession::CheckArguments(options.data, options.project); !problem.empty()) {
        std::cerr << "chipsmith-cli: " << problem << '\n';
        return 2;
    }
    if (!SaveSystem::IsSafeChipName(options.chip) || options.chip.empty()) {
        std::cerr << "chipsmith-cli: '" << options.chip << "' cannot be the name of a chip\n";
        return 2;
    }
    ProjectSession session(options.data, options.project);
    if (!session.LoadChips()) return 1;
    const std::unique_ptr<ChipDefinition> definition = session.Reopen(options.chip);
    if (!definition) return 1;
    std::string text;
    Sentence error;
    // The text is printed only after Generate succeeds, so a failure leaves stdout empty.
    if (!TruthTable::Generate(*definition, options.maxSteps, text, error)) {
        std::cerr << "chipsmith-cli: " << options.chip << ": " << error.Plain() << '\n';
        return 1;
    }
    std::cout << text << std::flush;
    return 0;
}

}  // namespace chipsmith
