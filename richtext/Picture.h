// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <string>

// What a picture or embedded object of a body is. Png and Jpeg are drawn;
// every other kind is shown as a box naming it and kept as the RTF it came as.
enum class PictureKind : std::uint8_t {
    Png,
    Jpeg,
    Wmf,          // \wmetafile
    Emf,          // \emfblip
    Dib,          // \dibitmap
    Bitmap,       // \wbitmap
    MacPict,      // \macpict
    Os2Metafile,  // \pmmetafile
    OtherPicture, // \pict naming no kind we know
    OleObject,    // \object, with its \objdata and \result
    Shape,        // \shp, a drawing object
};

// A picture of a body. For Png and Jpeg, data holds the image file and the
// writer writes it as a \pict group with these sizes. For every other kind,
// data holds the whole RTF group of the object as it is stored ("{\pict ...}",
// "{\object ...}"): 7-bit, braces balanced, \binN data turned into
// hexadecimal. The writer writes it back unchanged; the sizes are read from it
// for the box that stands in for it.
struct Picture {
    PictureKind kind = PictureKind::Png;
    std::string data;
    int pixelWidth = 0;  // \picw
    int pixelHeight = 0; // \pich
    int goalWidth = 0;   // \picwgoal, \objw: twips, 0 when not given
    int goalHeight = 0;  // \pichgoal, \objh
    int scaleX = 100;    // \picscalex: percent
    int scaleY = 100;

    bool IsDrawn() const { return kind == PictureKind::Png || kind == PictureKind::Jpeg; }
    // "PNG picture", "WMF picture", "OLE object", ...
    QString KindName() const;

    bool operator==(const Picture&) const = default;
};
