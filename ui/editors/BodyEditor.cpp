// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editors/BodyEditor.h"

#include "richtext/RichTextDocument.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "richtext/qt/PictureImages.h"
#include "richtext/qt/RichTextConverter.h"
#include "storage/StorageError.h"
#include "ui/editors/BodyInsertions.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QUrl>
#include <optional>

namespace {

// Passes pasted and dropped content through a RichTextDocument before it reaches the editor, and
// adds RTF to what is copied. insertFromMimeData tries RTF, an image, image files and HTML in that
// order and leaves the rest to QTextEdit. The routes it handles itself end in InsertModel, which
// inserts at the caret and then tells the stored picture sizes.
const QString kRtfTypes[] = {QStringLiteral("text/rtf"), QStringLiteral("application/rtf"),
                             QStringLiteral("text/richtext")};

// Goes by the types offered, not by their content: a type with empty data still counts as RTF and
// keeps the later formats from being tried.
std::optional<QByteArray> RtfOf(const QMimeData& source)
{
    for (const QString& type : kRtfTypes) {
        if (source.hasFormat(type))
            return source.data(type);
    }
    return std::nullopt;
}

// Pictures of the dropped or pasted files that hold images; a pipe, a
// device or a file past the picture size gives none.
RichTextDocument PicturesOfFiles(const QList<QUrl>& urls)
{
    RichTextDocument model;
    for (const QUrl& url : urls) {
        QImage image;
        try {
            image = ReadPictureFile(url.toLocalFile());
        } catch (const StorageError&) {
            // One unreadable file is passed over, so the others are still inserted.
            continue;
        }
        if (!image.isNull())
            model.AppendPicture(PictureImages::Encode(image), CharacterFormat{});
    }
    return model;
}

// One image among the files is enough. The drop is then treated as pictures, and files that give
// no image are left out.
bool HoldsImageFiles(const QMimeData& source)
{
    for (const QUrl& url : source.urls()) {
        // Only a regular file is opened to learn its kind: a pipe would hold the window.
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile()
            && !QImageReader::imageFormat(url.toLocalFile()).isEmpty())
            return true;
    }
    return false;
}

} // namespace

BodyEditor::BodyEditor(QWidget* parent) : QTextEdit(parent) {}

bool BodyEditor::canInsertFromMimeData(const QMimeData* source) const
{
    // Has to accept whatever insertFromMimeData handles, because QTextEdit asks here before it
    // pastes or drops. HTML and plain text are covered by the base class.
    return RtfOf(*source) || source->hasImage() || HoldsImageFiles(*source) || QTextEdit::canInsertFromMimeData(source);
}

void BodyEditor::insertFromMimeData(const QMimeData* source)
{
    // The order decides when a source offers several forms of the same content: a copy with both
    // RTF and HTML is read as RTF.
    if (const std::optional<QByteArray> rtf = RtfOf(*source)) {
        InsertModel(RtfReader::Read(std::string_view(rtf->constData(), std::size_t(rtf->size()))));
    } else if (source->hasImage()) {
        InsertPicture(qvariant_cast<QImage>(source->imageData()));
    } else if (HoldsImageFiles(*source)) {
        InsertModel(PicturesOfFiles(source->urls()));
    } else if (source->hasHtml()) {
        // Qt parses the HTML into a scratch document. It gets the editor's default font, so text
        // that names no font is not given another default.
        QTextDocument html;
        html.setDefaultFont(document()->defaultFont());
        html.setHtml(source->html());
        InsertModel(RichTextConverter::ToModel(html));
    } else {
        QTextEdit::insertFromMimeData(source);
    }
}

void BodyEditor::InsertPicture(const QImage& image)
{
    RichTextDocument model;
    model.AppendPicture(PictureImages::Encode(image), CharacterFormat{});
    InsertModel(model);
}

QMimeData* BodyEditor::createMimeDataFromSelection() const
{
    QMimeData* mime = QTextEdit::createMimeDataFromSelection();
    // ToModel takes a whole document, so the selection is first copied into one of its own.
    QTextDocument selection;
    QTextCursor(&selection).insertFragment(textCursor().selection());
    // The first of kRtfTypes is also the first that RtfOf looks for, so a copy pasted back here
    // takes the RTF route.
    mime->setData(kRtfTypes[0], QByteArray::fromStdString(RtfWriter::Write(RichTextConverter::ToModel(selection))));
    return mime;
}

void BodyEditor::InsertModel(const RichTextDocument& model)
{
    QTextDocument reduced;
    reduced.setDefaultFont(document()->defaultFont());
    RichTextConverter::Fill(reduced, model);
    // Replaces the selection, if there is one. textCursor() returns a copy, but the editor's own
    // caret moves along with the inserted text, so it need not be set again.
    textCursor().insertFragment(QTextDocumentFragment(&reduced));
    PictureImages::AddMissingImages(*document());
    // Scrolls before the sizes are told, because the tool tip is placed at the caret.
    ensureCursorVisible();
    TellStoredSizes(model);
}

// Where pictures are added, the user learns what they cost in the notebook;
// each picture's tool tip tells it again later.
void BodyEditor::TellStoredSizes(const RichTextDocument& model)
{
    QStringList notes;
    for (const Paragraph& paragraph : model.Paragraphs()) {
        for (const TextRun& run : paragraph.runs) {
            if (run.picture)
                notes.append(PictureImages::StoredSizeNote(*run.picture));
        }
    }
    // cursorRect is in the viewport's coordinates and showText wants global ones. A model without
    // pictures shows no tip.
    if (!notes.isEmpty())
        QToolTip::showText(viewport()->mapToGlobal(cursorRect().bottomLeft()), notes.join(u'\n'), this);
}
