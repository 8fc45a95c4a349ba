// SPDX-License-Identifier: GPL-3.0-or-later
// Salvage on many notebooks with random damage: every article whose cipher
// blocks (and the two before them, which show that they are intact) survived
// comes back byte for byte, and no garbled article passes as good.
#include "core/NOTEBOOK_CORE.h"
#include "recovery/NotebookSalvage.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <QFile>
#include <algorithm>
#include <random>

namespace {

// Writes random notebooks, damages copies of them and checks what salvage brings back.
// MakeNotebook saves the articles through the core and notes in firstDigit and endDigit which part
// of the file each live one depends on. RandomDamages draws the damage, Apply carries it out on a
// copy of the bytes, and Touches compares it with those ranges to decide which articles must
// return. All draws come from the fixture's one generator, so adding, removing or reordering a
// draw changes every case after it.
constexpr int kNotebooks = 12;
// With 12 notebooks this makes 300 salvage runs, each starting again from the undamaged bytes.
constexpr int kDamagesPerNotebook = 25;
const QString kPassword = "pw";

struct Article {
    QString title;
    std::string body;
    std::size_t firstDigit = 0; // hex digits of the file that this article's text needs
    // Exclusive: the first digit after the last block needed.
    std::size_t endDigit = 0;
};

// A damage of the file's text, at an offset of the undamaged file.
struct Damage {
    enum Kind { BitFlip, Zeroes, Truncation, Insertion } kind;
    std::size_t offset;
    // Used by Zeroes and Insertion only; a bit flip touches one byte and a truncation runs to the
    // end.
    std::size_t length;
};

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, which RandomDamages does not accept.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class SalvageProperty : public ::testing::Test {
protected:
    // The filling is 0 to 600 letters from a to z, so it cannot contain a tag or the "/>" by which
    // LocateArticles tells deleted elements.
    std::string RandomBody()
    {
        std::uniform_int_distribution<int> length(0, 600), letter('a', 'z');
        std::string body = "{\\rtf1\\ansi ";
        for (int n = length(random); n > 0; --n)
            body += static_cast<char>(letter(random));
        return body + "}";
    }

    // A notebook of live and deleted articles, written by the core as the program writes it.
    std::vector<Article> MakeNotebook(const QString& path)
    {
        core.CreateNotebook(path);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(core.SetPassword(path, kPassword), 1);
        // The save and delete calls below take no password, so the core must hold it before the
        // loop.
        core.m_currentPassword = kPassword;
        std::vector<Article> articles;
        std::uniform_int_distribution<int> count(3, 14), coin(0, 4);
        for (int i = count(random); i > 0; --i) {
            // The running number keeps titles unique within a notebook, which the later search by
            // title relies on. One to five accented letters follow it.
            Article article{QString("Article %1 %2").arg(i).arg(QString(coin(random) + 1, QChar(u'é'))), RandomBody()};
            core.SaveArticleBody(path, article.title, article.body);
            // One draw in five deletes the article just saved. Only the others are listed, in the
            // order they were saved.
            if (coin(random) == 0)
                core.DeleteArticle(path, article.title);
            else
                articles.push_back(article);
        }
        // Only after the last save or deletion, since either can move the elements in the text.
        LocateArticles(path, articles);
        return articles;
    }

    // Where each live article's element lies in the file, widened by the two
    // cipher blocks before it.
    void LocateArticles(const QString& path, std::vector<Article>& articles)
    {
        // Offsets in this text turn into offsets in the file by blocks: 16 bytes of text are one
        // cipher block, written as 32 hex digits.
        const std::string text = core.LoadDocumentText(path);
        const std::string open = "<" + core.m_articleTag.toStdString() + ">";
        const std::string close = "</" + core.m_articleTag.toStdString() + ">";
        std::vector<std::pair<std::size_t, std::size_t>> live;
        for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
            const std::size_t end = text.find(close, at) + close.size();
            if (text.substr(at, end - at).find("/>") == std::string::npos) // deleted ones hold empty elements
                live.emplace_back(at, end);
        }
        // The loop below pairs elements and articles by index, so it depends on equal counts as
        // well as on the same order.
        ASSERT_EQ(live.size(), articles.size());
        for (std::size_t i = 0; i < live.size(); ++i) {
            const std::size_t firstBlock = live[i].first / 16;
            // An element at bytes 100 to 250 starts in block 6, so its range begins at digit (6 -
            // 2) * 32 = 128. In the first two blocks the subtraction would wrap around, so the
            // range starts at 0.
            articles[i].firstDigit = firstBlock >= 2 ? (firstBlock - 2) * 32 : 0;
            // The end is exclusive, hence the - 1: for 250 the last byte is 249 in block 15,
            // giving 16 * 32 = 512. An element ending exactly at 256 also gives 512 and does not
            // claim the next block.
            articles[i].endDigit = ((live[i].second - 1) / 16 + 1) * 32;
        }
    }

    // Draws one to three damages. The file size must be at least 1, since the largest offset is
    // fileSize - 1 in unsigned arithmetic.
    std::vector<Damage> RandomDamages(std::size_t fileSize)
    {
        std::uniform_int_distribution<int> kinds(0, 9), howMany(1, 3), length(1, 64);
        std::uniform_int_distribution<std::size_t> offset(0, fileSize - 1);
        std::vector<Damage> damages;
        for (int n = howMany(random); n > 0; --n) {
            // Drawn once and compared in steps: 0 to 3 flips a bit, 4 to 6 writes zeroes, 7 and 8
            // insert, 9 truncates, so 40, 30, 20 and 10 percent.
            const int kind = kinds(random);
            damages.push_back({kind < 4       ? Damage::BitFlip
                                   : kind < 7 ? Damage::Zeroes
                                   : kind < 9 ? Damage::Insertion
                                              : Damage::Truncation,
                               offset(random), static_cast<std::size_t>(length(random))});
        }
        // From the end backwards, so that each offset still means the undamaged file's.
        std::sort(damages.begin(), damages.end(), [](const Damage& a, const Damage& b) { return a.offset > b.offset; });
        return damages;
    }

    // Takes the bytes by value, so the caller's original stays whole for the next round. The
    // damages must come sorted from the highest offset down, because insertions and truncations
    // shift or remove what follows them.
    QByteArray Apply(QByteArray bytes, const std::vector<Damage>& damages)
    {
        std::uniform_int_distribution<int> byte(0, 255), bit(0, 7), hex(0, 15);
        for (const Damage& damage : damages) {
            const auto at = static_cast<qsizetype>(damage.offset);
            switch (damage.kind) {
            case Damage::BitFlip: bytes[at] = static_cast<char>(bytes[at] ^ (1 << bit(random))); break;
            case Damage::Zeroes:
                // The run is cut at the end of the bytes so that zeroes do not lengthen the file:
                // 64 of them starting 10 bytes before the end become 10.
                bytes.replace(at, std::min<qsizetype>(damage.length, bytes.size() - at),
                              QByteArray(std::min<qsizetype>(damage.length, bytes.size() - at), '\0'));
                break;
            case Damage::Truncation: bytes.truncate(at); break;
            case Damage::Insertion: {
                QByteArray inserted;
                for (std::size_t i = 0; i < damage.length; ++i) // mostly digits, which the reader cannot skip
                    inserted += byte(random) < 200 ? "0123456789ABCDEF"[hex(random)] : static_cast<char>(byte(random));
                bytes.insert(at, inserted);
                break;
            }
            }
        }
        return bytes;
    }

    // Tells whether the damage reaches the article's range, both taken as half-open. For the range
    // 128 to 512, a flip at 512 misses it, while an insertion at 512 counts from 511 and hits it.
    static bool Touches(const Damage& damage, const Article& article)
    {
        const std::size_t last = damage.kind == Damage::Zeroes ? damage.offset + damage.length : damage.offset + 1;
        // A truncation removes everything from its offset on, so an article survives only if its
        // range ends at or before that offset.
        if (damage.kind == Damage::Truncation)
            return damage.offset < article.endDigit;
        // An insertion lands between two digits and so touches the blocks on both sides.
        const std::size_t first =
            damage.kind == Damage::Insertion && damage.offset > 0 ? damage.offset - 1 : damage.offset;
        return first < article.endDigit && last > article.firstDigit;
    }

    TestFolders folders;
    NOTEBOOK_CORE core;
    // The fixed seed repeats the same cases on each run with the same standard library.
    std::mt19937 random{20261215};
};

} // namespace

TEST_F(SalvageProperty, IntactArticlesComeBackAndGarbledOnesDoNot)
{
    std::size_t intact = 0, recoveredIntact = 0, garbledPassed = 0, recoveredTotal = 0;
    for (int n = 0; n < kNotebooks; ++n) {
        const QString path = folders.path(QString("notebook%1.SP").arg(n));
        const std::vector<Article> articles = MakeNotebook(path);
        const QByteArray original = ReadFile(path);
        for (int d = 0; d < kDamagesPerNotebook; ++d) {
            const auto damages = RandomDamages(static_cast<std::size_t>(original.size()));
            const QString damaged = folders.path(QString("damaged%1-%2.SP").arg(n).arg(d));
            const QString out = folders.path(QString("out%1-%2.SP").arg(n).arg(d));
            WriteFile(damaged, Apply(original, damages));

            // A new core for each run, so no state passes from one salvage to the next or into the
            // core that reads the result.
            NOTEBOOK_CORE salvager;
            const NotebookSalvage salvage(salvager, damaged);
            if (!salvage.Accepts(kPassword)) {
                ASSERT_EQ(salvage.ArticlesFound(), 0u) << "the password is refused only when nothing was found";
            }
            salvage.WriteTo(out, kPassword);

            std::vector<StoredArticle> recovered;
            // Reads the salvaged file back with the ordinary core, which also shows that it opens
            // under the same password.
            core.ForEachLiveArticle(out, kPassword, [&](const StoredArticle& a) { recovered.push_back(a); });
            recoveredTotal += recovered.size();
            std::size_t next = 0; // recovered articles keep their order
            for (const Article& article : articles) {
                const bool touched = std::any_of(damages.begin(), damages.end(),
                                                 [&](const Damage& damage) { return Touches(damage, article); });
                // Looks only from next onwards, so an article that came back out of order counts
                // as missing.
                const auto found = std::find_if(recovered.begin() + static_cast<std::ptrdiff_t>(next), recovered.end(),
                                                [&](const StoredArticle& a) { return a.title == article.title; });
                // Moved on for touched articles as well, since they may survive too. When nothing
                // is found it stays, and the next article is searched for from the same place.
                if (found != recovered.end())
                    next = static_cast<std::size_t>(found - recovered.begin()) + 1;
                // Nothing is demanded of a touched article here: it may be lost or come back, but
                // the loop below still rejects it if garbled.
                if (touched)
                    continue;
                ++intact;
                EXPECT_NE(found, recovered.end())
                    << "notebook " << n << " damage " << d << ": " << article.title.toStdString() << " was intact";
                recoveredIntact += found != recovered.end() ? 1 : 0;
            }
            for (const StoredArticle& got : recovered) {
                // Title and body must both match the same live article. A deleted article that
                // came back would count here too, because only live ones are in the list.
                garbledPassed += std::none_of(articles.begin(), articles.end(),
                                              [&](const Article& article) {
                                                  return article.title == got.title && article.body == got.body;
                                              })
                    ? 1
                    : 0;
            }
        }
    }
    EXPECT_EQ(garbledPassed, 0u);
    std::printf("salvage: %zu of %zu intact articles recovered; %zu recovered in all; %zu garbled passed\n",
                recoveredIntact, intact, recoveredTotal, garbledPassed);
}
