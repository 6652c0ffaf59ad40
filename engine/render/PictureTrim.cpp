/*
 * Works out which part of a picture can show anything, and carries that description inside the PNG
 * as a private chunk. Alpha is turned into per-texel masks, the masks into a bounding rectangle,
 * and a grid over that rectangle into clear, mixed and solid areas. The description is stored as
 * big-endian whole numbers behind a checksum, and is checked against its own sizes when read back.
 * The readers return nothing with `error` untouched when there is no trim, and set `error` when
 * one is present but unusable, so callers must look at both.
 */
#include "engine/render/PictureTrim.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// By PNG's naming rules the lower-case first letter lets decoders that don't know the chunk skip
// it, so the file still opens as an ordinary PNG.
constexpr char kChunkType[4] = {'c', 'r', 'T', 'M'};
constexpr int kLargestSide = 16384;

// Whether each texel has a set texel among itself and its eight neighbours (`any`), or all nine
// set (`!any`), the picture's edge repeating its outermost texels as clamped sampling does.
std::vector<uint8_t> spread(const std::vector<uint8_t>& in, int w, int h, bool any) {
    // The 3x3 neighbourhood is done as a pass along rows and then one along columns, three reads
    // each instead of nine. With `any`, a row 0 0 1 0 becomes 0 1 1 1; without it, 1 1 0 1 becomes
    // 1 0 0 0.
    std::vector<uint8_t> rows(in.size()), out(in.size());
    auto pick = [any](uint8_t a, uint8_t b, uint8_t c) { return uint8_t(any ? (a | b | c) : (a & b & c)); };
    for (int y = 0; y < h; ++y) {
        const uint8_t* r = in.data() + size_t(y) * size_t(w);
        uint8_t* o = rows.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x) o[x] = pick(r[std::max(x - 1, 0)], r[x], r[std::min(x + 1, w - 1)]);
    }
    for (int y = 0; y < h; ++y) {
        const uint8_t* up = rows.data() + size_t(std::max(y - 1, 0)) * size_t(w);
        const uint8_t* mid = rows.data() + size_t(y) * size_t(w);
        const uint8_t* down = rows.data() + size_t(std::min(y + 1, h - 1)) * size_t(w);
        uint8_t* o = out.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x) o[x] = pick(up[x], mid[x], down[x]);
    }
    return out;
}

// Most significant byte first, as PNG stores its numbers: 258 goes out as 0, 0, 1, 2.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

uint32_t get32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// A PNG checksum covers the chunk's type and data but not its length, so callers pass a pointer to
// the type and a count that includes its four bytes.
uint32_t chunkCrc(const uint8_t* typeAndData, size_t length) {
    return uint32_t(crc32(crc32(0L, Z_NULL, 0), typeAndData, uInt(length)));
}

} // namespace

// Gives nothing when a trim would gain nothing over drawing the whole picture. Rectangles are in
// texels of the full picture, with y counted along the rows of `rgba`. A result with no parts
// means that only the kept rectangle is known.
std::optional<PictureTrim> PictureTrim::find(const uint8_t* rgba, int w, int h) {
    if (!rgba || w <= 0 || h <= 0) return std::nullopt;
    const size_t n = size_t(w) * size_t(h);
    std::vector<uint8_t> visible(n), opaque(n);
    for (size_t i = 0; i < n; ++i) {
        visible[i] = rgba[i * 4 + 3] != 0;
        opaque[i] = rgba[i * 4 + 3] == 255;
    }
    // Linear sampling reaches one texel around the sample point: a texel shows something if a
    // visible one is next to it, and is surely opaque if all around it are.
    const std::vector<uint8_t> reach = spread(visible, w, h, true);
    const std::vector<uint8_t> solid = spread(opaque, w, h, false);

    PictureTrim trim;
    trim.fullWidth = w;
    trim.fullHeight = h;
    // The bounds start inside out, so the first reached texel sets all four, and x1 still at -1
    // afterwards means that none was reached.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!reach[size_t(y) * size_t(w) + size_t(x)]) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) {
        // Nothing visible: one clear texel stands for the whole picture.
        if (n == 1) return std::nullopt;
        trim.kept = Rect(0, 0, 1, 1);
        return trim;
    }
    trim.kept = Rect(float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1));

    // Cells over the kept rectangle: left out when clear, solid when every texel is; rows of
    // like cells merged into runs, and runs stacked into rectangles.
    enum class Cell : uint8_t { Clear, Mixed, Solid };
    // Rounds up, so a kept width of kCell + 1 gives two columns, the second one texel wide. The
    // grid starts at the kept corner, not at the picture's.
    const int cols = (x1 - x0 + kCell) / kCell, rows = (y1 - y0 + kCell) / kCell;
    // A rectangle of like cells being grown downwards: columns c0 to c1 and rows r0 to r1, both
    // ends included.
    struct Open {
        int c0, c1, r0, r1;
        bool solid;
    };
    // `open` holds the rectangles that reach the row just above and may still grow; `done` holds
    // those that can't.
    std::vector<Open> open, done;
    bool anyClear = false, anySolid = false;
    for (int r = 0; r < rows; ++r) {
        std::vector<Cell> row(size_t(cols), Cell::Clear);
        for (int c = 0; c < cols; ++c) {
            int cx0 = x0 + c * kCell, cy0 = y0 + r * kCell;
            // Cells on the right and bottom edges are cut at the kept rectangle, so texels outside
            // it don't affect their kind.
            int cx1 = std::min(cx0 + kCell, x1 + 1), cy1 = std::min(cy0 + kCell, y1 + 1);
            bool any = false, all = true;
            for (int y = cy0; y < cy1; ++y) {
                for (int x = cx0; x < cx1; ++x) {
                    size_t i = size_t(y) * size_t(w) + size_t(x);
                    any = any || reach[i];
                    all = all && solid[i];
                }
            }
            row[size_t(c)] = !any ? Cell::Clear : all ? Cell::Solid : Cell::Mixed;
            anyClear = anyClear || !any;
            anySolid = anySolid || (any && all);
        }
        std::vector<Open> next;
        for (int c = 0; c < cols;) {
            if (row[size_t(c)] == Cell::Clear) {
                ++c;
                continue;
            }
            int end = c;
            while (end + 1 < cols && row[size_t(end + 1)] == row[size_t(c)]) ++end;
            bool isSolid = row[size_t(c)] == Cell::Solid;
            // A run continues a rectangle only with the same columns and the same kind, which
            // keeps every part a plain rectangle. Solid cells in columns 1 to 3 on rows 0 and 1,
            // then 1 to 2 on row 2, give two parts: the first closes at row 1 and a new one starts
            // at row 2.
            auto above = std::find_if(open.begin(), open.end(), [&](const Open& o) {
                return o.c0 == c && o.c1 == end && o.solid == isSolid && o.r1 == r - 1;
            });
            if (above != open.end()) {
                above->r1 = r;
                next.push_back(*above);
                // Taken out of `open` so that what remains there after the row is exactly what did
                // not continue, and goes to `done`.
                open.erase(above);
            } else {
                next.push_back({c, end, r, r, isSolid});
            }
            c = end + 1;
        }
        done.insert(done.end(), open.begin(), open.end());
        open.swap(next);
    }
    // Rectangles reaching the last row have no later row to close them.
    done.insert(done.end(), open.begin(), open.end());

    const bool keptWhole = x0 == 0 && y0 == 0 && x1 == w - 1 && y1 == h - 1;
    // Nothing is cut away here, and the cells are all mixed or all one solid rectangle, so
    // splitting would not separate anything.
    if (keptWhole && !anyClear && (!anySolid || done.size() == 1)) return std::nullopt;
    // Past kMaxParts the parts are dropped but the kept rectangle still serves, unless it is the
    // whole picture and so says nothing.
    if (done.size() <= kMaxParts) {
        for (const Open& o : done) {
            // Back from cells to texels of the full picture, the far edges cut in the same way as
            // the cells were.
            float px = float(x0 + o.c0 * kCell), py = float(y0 + o.r0 * kCell);
            float pw = float(std::min(x0 + (o.c1 + 1) * kCell, x1 + 1)) - px;
            float ph = float(std::min(y0 + (o.r1 + 1) * kCell, y1 + 1)) - py;
            trim.parts.push_back({Rect(px, py, pw, ph), o.solid});
        }
    } else if (keptWhole) {
        return std::nullopt;
    }
    return trim;
}

// Seven 32-bit numbers (full size, kept rectangle, part count), then 17 bytes a part: its
// rectangle and a solid flag. One part makes 28 + 17 = 45 bytes. decode() reads this same order,
// so the two must change together.
std::vector<uint8_t> PictureTrim::encode() const {
    std::vector<uint8_t> out;
    put32(out, uint32_t(fullWidth));
    put32(out, uint32_t(fullHeight));
    for (float v : {kept.minX(), kept.minY(), kept.size.width, kept.size.height}) put32(out, uint32_t(v));
    put32(out, uint32_t(parts.size()));
    for (const Part& p : parts) {
        for (float v : {p.rect.minX(), p.rect.minY(), p.rect.size.width, p.rect.size.height}) put32(out, uint32_t(v));
        out.push_back(p.solid ? 1 : 0);
    }
    return out;
}

std::optional<PictureTrim> PictureTrim::decode(const std::vector<uint8_t>& in, std::string& error) {
    constexpr size_t kHead = 7 * 4, kPart = 4 * 4 + 1;
    if (in.size() < kHead) {
        error = "the trim is cut short";
        return std::nullopt;
    }
    const uint8_t* p = in.data();
    PictureTrim trim;
    // Clamped before the cast, so a huge number can't turn negative as an int: 0xFFFFFFFF becomes
    // 16385, which the range test below refuses.
    trim.fullWidth = int(std::min<uint32_t>(get32(p), kLargestSide + 1));
    trim.fullHeight = int(std::min<uint32_t>(get32(p + 4), kLargestSide + 1));
    uint32_t k[4] = {get32(p + 8), get32(p + 12), get32(p + 16), get32(p + 20)};
    uint32_t count = get32(p + 24);
    auto inside = [](uint32_t x, uint32_t y, uint32_t w, uint32_t h, uint32_t W, uint32_t H, uint32_t X = 0,
                     uint32_t Y = 0) {
        // The position is tested before the subtraction, as X + W - x would wrap round for an x
        // beyond the edge. With X = 10, W = 20 and x = 25, five texels remain, so w = 6 is
        // refused.
        return w > 0 && h > 0 && x >= X && y >= Y && x <= X + W && y <= Y + H && w <= X + W - x && h <= Y + H - y;
    };
    if (trim.fullWidth < 1 || trim.fullHeight < 1 || trim.fullWidth > kLargestSide || trim.fullHeight > kLargestSide ||
        !inside(k[0], k[1], k[2], k[3], uint32_t(trim.fullWidth), uint32_t(trim.fullHeight))) {
        error = "the trim's sizes do not fit the picture";
        return std::nullopt;
    }
    // The length must match exactly, with no bytes left over: two parts need 28 + 34 = 62. This
    // also keeps the part loop within the buffer.
    if (count > kMaxParts || in.size() != kHead + size_t(count) * kPart) {
        error = "the trim's parts are miscounted";
        return std::nullopt;
    }
    trim.kept = Rect(float(k[0]), float(k[1]), float(k[2]), float(k[3]));
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* q = p + kHead + size_t(i) * kPart;
        uint32_t x = get32(q), y = get32(q + 4), w = get32(q + 8), h = get32(q + 12);
        // Parts are held to the kept rectangle, not merely to the picture, and the flag must be
        // one of the two values encode() writes.
        if (!inside(x, y, w, h, k[2], k[3], k[0], k[1]) || q[16] > 1) {
            error = "a part of the trim lies outside what it keeps";
            return std::nullopt;
        }
        trim.parts.push_back({Rect(float(x), float(y), float(w), float(h)), q[16] == 1});
    }
    return trim;
}

// Returns the input unchanged when it is too short or lacks the PNG signature. A trim already in
// the file is not removed, but the new one goes in ahead of it, and the readers stop at the first
// they meet.
std::vector<uint8_t> PictureTrim::addToPng(const std::vector<uint8_t>& png, const PictureTrim& trim) {
    // The header chunk comes first (13 bytes of data): the trim goes right after it.
    constexpr size_t kAfterHeader = 8 + 4 + 4 + 13 + 4;
    if (png.size() < kAfterHeader || std::memcmp(png.data(), kPngSignature, 8) != 0) return png;
    std::vector<uint8_t> payload = trim.encode();
    std::vector<uint8_t> chunk;
    put32(chunk, uint32_t(payload.size()));
    for (char c : kChunkType) chunk.push_back(uint8_t(c));
    chunk.insert(chunk.end(), payload.begin(), payload.end());
    // Starts after the four length bytes, which the checksum leaves out.
    put32(chunk, chunkCrc(chunk.data() + 4, chunk.size() - 4));
    std::vector<uint8_t> out(png.begin(), png.begin() + kAfterHeader);
    out.insert(out.end(), chunk.begin(), chunk.end());
    out.insert(out.end(), png.begin() + kAfterHeader, png.end());
    return out;
}

std::optional<PictureTrim> PictureTrim::readFromPngBytes(const std::vector<uint8_t>& png, std::string& error) {
    if (png.size() < 8 || std::memcmp(png.data(), kPngSignature, 8) != 0) return std::nullopt;
    size_t at = 8;
    // Twelve bytes are a chunk's length, type and checksum. Having that many left also keeps the
    // subtraction in the length test below from wrapping.
    while (at + 12 <= png.size()) {
        const uint32_t length = get32(png.data() + at);
        const uint8_t* type = png.data() + at + 4;
        if (std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0) return std::nullopt;
        if (length > png.size() - at - 12) return std::nullopt; // cut short: the decoder will say so
        if (std::memcmp(type, kChunkType, 4) == 0) {
            if (get32(type + 4 + length) != chunkCrc(type, size_t(length) + 4)) {
                error = "the trim is damaged";
                return std::nullopt;
            }
            return decode(std::vector<uint8_t>(type + 4, type + 4 + length), error);
        }
        // Past the data and the twelve bytes around it: a 13-byte header chunk at 8 leads to 33,
        // where addToPng() inserts the trim.
        at += size_t(length) + 12;
    }
    return std::nullopt;
}

std::optional<PictureTrim> PictureTrim::readFromPng(const std::string& fullPath, std::string& error) {
    // Only the chunks before the image data are read: the trim sits right after the header.
    std::ifstream in(fullPath, std::ios::binary);
    std::vector<uint8_t> head(8);
    // A file that can't be opened fails this read too, and so counts as having no trim.
    if (!in.read(reinterpret_cast<char*>(head.data()), 8) || std::memcmp(head.data(), kPngSignature, 8) != 0)
        return std::nullopt;
    for (;;) {
        uint8_t lengthAndType[8];
        if (!in.read(reinterpret_cast<char*>(lengthAndType), 8)) return std::nullopt;
        const uint32_t length = get32(lengthAndType);
        const uint8_t* type = lengthAndType + 4;
        if (std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0) return std::nullopt;
        if (std::memcmp(type, kChunkType, 4) != 0) {
            // Skips the data and its checksum. A seek beyond the end may succeed, but the next
            // read then fails and ends the loop.
            if (!in.seekg(std::streamoff(length) + 4, std::ios::cur)) return std::nullopt;
            continue;
        }
        // Checked before the buffer is sized, so a wrong length can't ask for gigabytes.
        if (length > (1u << 20)) {
            error = "the trim is too large";
            return std::nullopt;
        }
        std::vector<uint8_t> chunk(lengthAndType, lengthAndType + 8);
        chunk.resize(8 + size_t(length) + 4);
        if (!in.read(reinterpret_cast<char*>(chunk.data() + 8), std::streamsize(length) + 4)) {
            error = "the trim is cut short";
            return std::nullopt;
        }
        // The signature and this one chunk form just enough of a PNG for readFromPngBytes() to do
        // the checksum test and decoding in one place.
        std::vector<uint8_t> png(kPngSignature, kPngSignature + 8);
        png.insert(png.end(), chunk.begin(), chunk.end());
        return readFromPngBytes(png, error);
    }
}

// `width` is the row length of `rgba` in texels, so it must be that of the full picture. The
// result has its rows packed without gaps. With width 8 and kept (2, 1, 3, 2), the first row is 12
// bytes from offset (1 * 8 + 2) * 4 = 40.
std::vector<uint8_t> PictureTrim::keptPixels(const uint8_t* rgba, int width) const {
    const int kx = int(kept.minX()), ky = int(kept.minY()), kw = int(kept.size.width), kh = int(kept.size.height);
    std::vector<uint8_t> out(size_t(kw) * size_t(kh) * 4);
    for (int y = 0; y < kh; ++y) {
        const uint8_t* from = rgba + (size_t(ky + y) * size_t(width) + size_t(kx)) * 4;
        std::memcpy(out.data() + size_t(y) * size_t(kw) * 4, from, size_t(kw) * 4);
    }
    return out;
}

} // namespace engine
