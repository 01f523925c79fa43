/*
 * Runs poppler's command line programs on PDF bytes held in memory and turns their output into
 * values a test can compare. pdfInfo and renderPdf each write the PDF into a temporary folder of
 * their own, go through runTool and read the results back before the folder goes out of scope. The
 * report keeps its text and parses fields on demand, while a rendered page is decoded from a
 * binary PPM at once.
 */
#include "tests/shell/poppler_tools.h"

#include <charconv>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tessaro::test {

namespace {

// Skips blanks and reads one unsigned number of a PPM header.
int headerNumber(std::string_view text, std::size_t& pos) {
    while (pos < text.size() &&
           (text[pos] == ' ' || text[pos] == '\n' || text[pos] == '\r' || text[pos] == '\t'))
        ++pos;
    int value = 0;
    const auto res = std::from_chars(text.data() + pos, text.data() + text.size(), value);
    if (res.ec != std::errc{}) throw std::runtime_error("bad PPM header");
    // Leaves pos on the first character after the digits, so consecutive calls read width, height
    // and depth in turn.
    pos = static_cast<std::size_t>(res.ptr - text.data());
    return value;
}

double number(std::string_view text) {
    double value = 0;
    // from_chars ignores the locale, so "841.89" reads the same everywhere; text after the number
    // is ignored.
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (res.ec != std::errc{}) throw std::runtime_error("not a number: " + std::string(text));
    return value;
}

}  // namespace

int runTool(const std::vector<std::string>& argv, const std::filesystem::path& folder, std::string& out,
            std::string& errors) {
    const auto outFile = folder / "tool.out";
    const auto errFile = folder / "tool.err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both streams go to files and not to pipes, so the program cannot block on a full pipe while
    // this process sits in waitpid.
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> args;
    // The pointers borrow the strings of argv, which must hold at least the program name because
    // args[0] is what gets run.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("cannot run " + argv[0]);
    int status = 0;
    // The files are read only after the program has ended, when its output is complete.
    if (waitpid(pid, &status, 0) != pid) throw std::runtime_error("lost " + argv[0]);
    out = readBytes(outFile);
    errors = readBytes(errFile);
    // A program ended by a signal has no exit code and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::optional<std::string> PdfInfoReport::field(std::string_view name) const {
    std::istringstream lines(output);
    // With the colon in the key, "Page" does not match a line that starts with "Page size:".
    const std::string key = std::string(name) + ":";
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(key, 0) != 0) continue;
        const auto start = line.find_first_not_of(' ', key.size());
        // A field with nothing but blanks after the colon gives an empty string, which differs
        // from an absent field.
        return start == std::string::npos ? std::string() : line.substr(start);
    }
    return std::nullopt;
}

double PdfInfoReport::pageWidth() const {
    const std::optional<std::string> size = field("Page size");
    if (!size) throw std::runtime_error("no page size in: " + output);
    return number(size->substr(0, size->find(' ')));
}

double PdfInfoReport::pageHeight() const {
    const std::string size = field("Page size").value_or("");
    const auto x = size.find(" x ");
    if (x == std::string::npos) throw std::runtime_error("no page size in: " + output);
    // For "595.28 x 841.89 pts" this skips the three characters of " x " and leaves "841.89 pts",
    // which is then cut at the blank to 841.89.
    const std::string rest = size.substr(x + 3);
    return number(rest.substr(0, rest.find(' ')));
}

PdfInfoReport pdfInfo(std::string_view pdf) {
    TempFolder folder;
    const auto file = folder.write("doc.pdf", pdf);
    PdfInfoReport report;
    report.exitCode =
        runTool({"pdfinfo", "-enc", "UTF-8", file.string()}, folder.path(), report.output, report.errors);
    return report;
}

RenderedPage renderPdf(std::string_view pdf, int dpi) {
    TempFolder folder;
    const auto file = folder.write("doc.pdf", pdf);
    RenderedPage page;
    std::string out;
    // With -singlefile no page number is added to the output name, so the picture is found as
    // page.ppm below.
    const int rc = runTool({"pdftoppm", "-r", std::to_string(dpi), "-f", "1", "-singlefile", file.string(),
                            (folder.path() / "page").string()},
                           folder.path(), out, page.errors);
    if (rc != 0) throw std::runtime_error("pdftoppm failed: " + page.errors);
    const std::string ppm = readBytes(folder.path() / "page.ppm");
    if (ppm.rfind("P6", 0) != 0) throw std::runtime_error("pdftoppm gave no PPM");
    std::size_t pos = 2;
    page.width = headerNumber(ppm, pos);
    page.height = headerNumber(ppm, pos);
    if (headerNumber(ppm, pos) != 255) throw std::runtime_error("unexpected PPM depth");
    ++pos;  // the single blank after the header
    // Three bytes per pixel: a page of 2 by 3 needs 18. The comparison is exact, so surplus bytes
    // are refused too.
    const auto size = static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height) * 3;
    if (ppm.size() - pos != size) throw std::runtime_error("truncated PPM");
    page.rgb.assign(ppm.begin() + static_cast<std::ptrdiff_t>(pos), ppm.end());
    return page;
}

std::uint32_t RenderedPage::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) throw std::out_of_range("pixel outside the page");
    // Rows follow each other from the top. On a page 10 wide, pixel (1, 2) starts at (2 * 10 + 1)
    // * 3 = 63.
    const auto i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return (std::uint32_t{rgb[i]} << 16) | (std::uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
}

}  // namespace tessaro::test
