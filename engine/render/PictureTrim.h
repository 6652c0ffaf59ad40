#pragma once

#include "engine/core/Rect.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// How a picture is stored without its clear parts, as sprite-sheet tools store trimmed frames: the
// rectangle kept (its visible texels plus one clear texel on each trimmed side, so sampling at its
// edge or past it gives what the whole picture would), the whole picture's size, and the parts of
// the kept rectangle worth drawing, each either solid (every texel a draw can sample there is
// opaque: it may go out without blending) or not. The content build finds it and writes it into
// the PNG as a private chunk; the loader reads it back, so no picture is scanned at run time.
class PictureTrim {
public:
    struct Part {
        Rect rect; // in the whole picture's pixels from its top-left corner
        bool solid = false;
        bool operator==(const Part&) const = default;
    };

    int fullWidth = 0, fullHeight = 0;
    Rect kept; // in the whole picture's pixels from its top-left corner
    std::vector<Part> parts;

    // Square cells the parts are made of, in texels.
    static constexpr int kCell = 16;
    // More parts than this cost more in vertices than they save in pixels: the kept rectangle is
    // then drawn whole.
    static constexpr size_t kMaxParts = 512;

    // The trim of a straight RGBA picture (rows top to bottom, packed); nothing when it would save
    // nothing (no clear cell to leave out and no solid one to draw unblended).
    static std::optional<PictureTrim> find(const uint8_t* rgba, int width, int height);

    // The chunk's payload, and back; a payload that does not describe a trim of a picture of
    // kept's size gives nothing, with the reason in `error`.
    std::vector<uint8_t> encode() const;
    static std::optional<PictureTrim> decode(const std::vector<uint8_t>& payload, std::string& error);

    // PNG files: the chunk "crTM" (ancillary, private, unsafe to copy: it describes the pixels)
    // added after the header, and read back from a file's chunks before its image data.
    static std::vector<uint8_t> addToPng(const std::vector<uint8_t>& png, const PictureTrim& trim);
    // Nothing when the file has no such chunk; a damaged one is reported in `error`.
    static std::optional<PictureTrim> readFromPng(const std::string& fullPath, std::string& error);
    static std::optional<PictureTrim> readFromPngBytes(const std::vector<uint8_t>& png, std::string& error);

    // The kept rectangle of `rgba` (the whole picture), packed.
    std::vector<uint8_t> keptPixels(const uint8_t* rgba, int width) const;
};

} // namespace engine
