// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "richtext/RichTextDocument.h"

#include <algorithm>
#include <utility>
#include <vector>

// Puts the tables of a list of paragraphs into the canonical form of
// RichTextDocument: tables numbered in order, every row with a paragraph for
// every cell, a paragraph outside tables before and after each table. The
// paragraphs keep their order; only empty ones are added. ParagraphOf is the
// document's Paragraph or the plain-text reading's: anything default
// constructible with a `cell`.
template <typename ParagraphOf>
class TableNormalizer {
public:
    static void Normalize(std::vector<ParagraphOf>& paragraphs, std::vector<TableFormat>& tables)
    {
        const bool anyTable =
            std::any_of(paragraphs.begin(), paragraphs.end(), [](const ParagraphOf& p) { return p.cell.InTable(); });
        if (!anyTable) {
            tables.clear();
            return;
        }
        std::vector<ParagraphOf> out;
        out.reserve(paragraphs.size() + 2);
        std::vector<TableFormat> outTables;
        TableNormalizer normalizer(out, outTables);
        for (std::size_t i = 0; i < paragraphs.size();) {
            if (!paragraphs[i].cell.InTable()) {
                out.push_back(std::move(paragraphs[i++]));
                continue;
            }
            const std::size_t end = TableEnd(paragraphs, i);
            const std::size_t oldTable = std::size_t(paragraphs[i].cell.table);
            TableFormat format = oldTable < tables.size() ? tables[oldTable] : TableFormat{};
            int columns = int(format.columnWidths.size());
            for (std::size_t j = i; j < end; ++j)
                columns = std::max(columns, paragraphs[j].cell.column + 1);
            normalizer.StartTable(std::move(format), std::clamp(columns, 1, kMaxTableColumns));
            for (; i < end; ++i)
                normalizer.AddCellParagraph(std::move(paragraphs[i]));
            normalizer.PadRow();
        }
        if (out.back().cell.InTable())
            out.emplace_back();
        paragraphs = std::move(out);
        tables = std::move(outTables);
    }

private:
    static constexpr int kDefaultColumnWidth = 1440;
    static constexpr int kMinColumnWidth = 15;
    static constexpr int kMaxColumnWidth = 31680; // 22 inches, as word processors allow

    TableNormalizer(std::vector<ParagraphOf>& out, std::vector<TableFormat>& tables) : m_out(out), m_tables(tables) {}

    // The paragraphs from first on that belong to first's table.
    static std::size_t TableEnd(const std::vector<ParagraphOf>& paragraphs, std::size_t first)
    {
        std::size_t end = first;
        while (end < paragraphs.size() && paragraphs[end].cell.table == paragraphs[first].cell.table)
            ++end;
        return end;
    }

    // A table of the given format and width starts.
    void StartTable(TableFormat format, int columns)
    {
        if (m_out.empty() || m_out.back().cell.InTable())
            m_out.emplace_back();
        m_columns = columns;
        format.columnWidths.resize(std::size_t(columns), kDefaultColumnWidth);
        for (int& width : format.columnWidths)
            width = std::clamp(width, kMinColumnWidth, kMaxColumnWidth);
        m_tables.push_back(std::move(format));
        m_row = -1;
        m_column = -1;
    }

    void AddCellParagraph(ParagraphOf&& paragraph)
    {
        if (m_row < 0 || paragraph.cell.row != m_oldRow) {
            PadRow();
            m_oldRow = paragraph.cell.row;
            ++m_row;
            m_column = -1;
        }
        const int column = std::clamp(paragraph.cell.column, 0, m_columns - 1);
        while (m_column < column - 1)
            AddEmptyCell();
        m_column = std::max(m_column, column);
        paragraph.cell = CellPlace{int(m_tables.size()) - 1, m_row, m_column};
        m_out.push_back(std::move(paragraph));
    }

    void AddEmptyCell()
    {
        ++m_column;
        ParagraphOf empty;
        empty.cell = CellPlace{int(m_tables.size()) - 1, m_row, m_column};
        m_out.push_back(std::move(empty));
    }

    void PadRow()
    {
        if (m_row < 0)
            return;
        while (m_column < m_columns - 1)
            AddEmptyCell();
    }

    std::vector<ParagraphOf>& m_out;
    std::vector<TableFormat>& m_tables;
    int m_columns = 1;
    int m_oldRow = 0;
    int m_row = -1;
    int m_column = -1;
};
