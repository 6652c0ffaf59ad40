/*
 * Decides whether an entry may be opened and in what form. resolve() returns https addresses
 * unchanged and sends file addresses and relative paths to docsFile(), which finds the real file,
 * checks that it lies in the docs folder and writes a fresh file address. A refusal is an empty
 * result with why set; on success why is left untouched.
 */
#include "app/LinkAddress.h"

#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace app {
namespace {

constexpr size_t kLongest = 2048;
constexpr const char* kWeb = "https://";
constexpr const char* kFile = "file://";

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// False for a broken escape or an escaped NUL.
bool percentDecode(const std::string& text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must exist: "%4" at the end of the text gives -1 and is refused, while "%41"
        // gives 4 * 16 + 1 = 65, an "A".
        int high = i + 2 < text.size() ? hexDigit(text[i + 1]) : -1;
        int low = i + 2 < text.size() ? hexDigit(text[i + 2]) : -1;
        if (high < 0 || low < 0 || (high == 0 && low == 0)) return false;
        out += char(high * 16 + low);
        i += 2;
    }
    return true;
}

std::string percentEncode(const std::string& path) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so bytes above 127 index kHex correctly and are valid for isalnum(). A space,
    // 0x20, becomes "%20".
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

bool isInside(const fs::path& file, const fs::path& folder) {
    // Compares whole path parts, so "/docs-old/a" is not inside "/docs" as a plain prefix test
    // would say. The folder itself does not count as inside.
    auto f = file.begin();
    for (auto d = folder.begin(); d != folder.end(); ++d, ++f) {
        if (d->empty()) continue; // a trailing separator
        if (f == file.end() || *f != *d) return false;
    }
    return f != file.end();
}

std::string docsFile(const std::string& path, const std::string& docsDir, std::string& why) {
    if (docsDir.empty()) {
        why = "there is no docs folder";
        return {};
    }
    std::error_code ec;
    fs::path folder = fs::canonical(docsDir, ec);
    if (ec) {
        why = "the docs folder " + docsDir + " is missing";
        return {};
    }
    fs::path wanted = fs::path(path).is_absolute() ? fs::path(path) : folder / path;
    // Resolves symbolic links and ".." before the isInside() test; without this "../x" or a link
    // could lead out of the folder.
    fs::path file = fs::canonical(wanted, ec);
    if (ec || !fs::is_regular_file(file, ec)) {
        why = "there is no file " + wanted.string();
        return {};
    }
    if (!isInside(file, folder)) {
        why = "the file is not inside the docs folder " + folder.string();
        return {};
    }
    return kFile + percentEncode(file.string());
}

} // namespace

std::string LinkAddress::resolve(const std::string& entry, const std::string& docsDir, std::string& why) {
    if (entry.empty() || entry.size() > kLongest) {
        why = entry.empty() ? "it is empty" : "it is too long";
        return {};
    }
    for (unsigned char c : entry) {
        if (c <= ' ' || c == 0x7f) {
            why = "it holds spaces or control characters";
            return {};
        }
    }
    if (startsWith(entry, kWeb)) {
        if (entry.size() == std::char_traits<char>::length(kWeb)) {
            why = "it names no page";
            return {};
        }
        return entry;
    }
    if (startsWith(entry, kFile)) {
        std::string path;
        // Only local files: "file:///path" (an empty host) or "file://localhost/path".
        std::string rest = entry.substr(std::char_traits<char>::length(kFile));
        // Removes the nine letters of the host and keeps the slash that begins the path.
        if (startsWith(rest, "localhost/")) rest.erase(0, 9);
        if (!startsWith(rest, "/") || !percentDecode(rest, path)) {
            why = "it is not a local file's address";
            return {};
        }
        return docsFile(path, docsDir, why);
    }
    // A colon before the first slash marks a scheme: "mailto:a" is refused, since a missing slash
    // counts as later, but "a/b:c.md" goes on as a path.
    size_t colon = entry.find(':');
    if (colon != std::string::npos && entry.find('/') > colon) {
        why = "only https: addresses and files of the docs folder open";
        return {};
    }
    if (entry.front() == '/') {
        why = "a path in the links file is relative to the docs folder";
        return {};
    }
    // A relative entry is not percent-decoded: "a%20b.md" means a file with those very characters
    // in its name.
    return docsFile(entry, docsDir, why);
}

} // namespace app
