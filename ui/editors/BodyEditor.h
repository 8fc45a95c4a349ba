// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTextEdit>

class QImage;
class RichTextDocument;

// The body editor. What is pasted or dropped is first reduced to what a
// stored body keeps (RichTextDocument), so that what the editor shows before
// a save is what it shows after reopening: RTF through the reader, HTML
// through Qt and the model, images as stored pictures (PNG or JPEG, scaled
// down to the page). Plain text keeps the format at the cursor. Copies carry
// the selection as RTF too, so pictures and objects pasted back are kept whole.
class BodyEditor : public QTextEdit {
    Q_OBJECT
public:
    explicit BodyEditor(QWidget* parent = nullptr);

    // Puts the image in at the caret as a stored picture, as a pasted one is.
    void InsertPicture(const QImage& image);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    void InsertModel(const RichTextDocument& model);
    void TellStoredSizes(const RichTextDocument& model);
};
