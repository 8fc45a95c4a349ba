// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "richtext/Picture.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QTextImageFormat>
#include <optional>

class QTextDocument;

// Pictures of the model in the editors' documents. A picture is an image
// format whose properties hold the whole Picture, so that it is written back
// with the data it came with; its image is a resource of the document.
class PictureImages {
public:
    // The widest picture that is stored as it comes: a page's text width at 96 dpi.
    static constexpr int kPageWidthPixels = 624;

    // Adds the picture's image to the document and gives the format that shows it.
    static QTextImageFormat ToImageFormat(QTextDocument& document, const Picture& picture);
    // The picture an image format holds; for an image that came from
    // elsewhere (pasted HTML), its image encoded as a stored picture would be.
    static std::optional<Picture> FromImageFormat(const QTextDocument& document, const QTextImageFormat& format);
    // Adds to the document the images of pictures that were put in without
    // them (an inserted fragment of another document).
    static void AddMissingImages(QTextDocument& document);

    // An image as a stored picture: PNG or JPEG, whichever is smaller,
    // scaled down to kPageWidthPixels when wider; shown at displaySize
    // (pixels, scaled with it) or, when that is empty, at its own size.
    static Picture Encode(const QImage& image, QSizeF displaySize = QSizeF());

    // What the user is told of a picture added to a body.
    static QString StoredSizeNote(const Picture& picture);

    // Display size in pixels of the editor (96 dpi): goal size and scale, or the image's own size.
    static QSizeF DisplaySize(const Picture& picture, const QImage& image);
    // The image the editor shows: the picture itself, or a box naming its kind and size.
    static QImage ImageOf(const Picture& picture);
};
