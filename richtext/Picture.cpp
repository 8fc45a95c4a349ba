// SPDX-License-Identifier: GPL-3.0-or-later
#include "richtext/Picture.h"

// Looks the label up by kind in a switch without a default case, so a compiler that checks enum
// switches can report a PictureKind added without a label. The empty string after the switch is
// reached only when kind holds a value that is no enumerator.
QString Picture::KindName() const
{
    switch (kind) {
    case PictureKind::Png: return QStringLiteral("PNG picture");
    case PictureKind::Jpeg: return QStringLiteral("JPEG picture");
    case PictureKind::Wmf: return QStringLiteral("WMF picture");
    case PictureKind::Emf: return QStringLiteral("EMF picture");
    case PictureKind::Dib: return QStringLiteral("DIB picture");
    case PictureKind::Bitmap: return QStringLiteral("Bitmap picture");
    case PictureKind::MacPict: return QStringLiteral("Macintosh PICT picture");
    case PictureKind::Os2Metafile: return QStringLiteral("OS/2 metafile");
    case PictureKind::OtherPicture: return QStringLiteral("Picture of unknown kind");
    case PictureKind::OleObject: return QStringLiteral("OLE object");
    case PictureKind::Shape: return QStringLiteral("Drawing shape");
    }
    return QString();
}
