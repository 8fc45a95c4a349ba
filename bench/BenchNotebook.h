// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class NOTEBOOK_CORE;

// Deterministic contents for benchmark notebooks: article i has a
// 40-character title and an RTF body of a few KB.
QString BenchTitle(int index);
std::string BenchBody(int index);

// How many articles make a notebook file of about targetBytes.
int ArticlesForSize(std::size_t targetBytes);

// Writes a notebook of `articles` articles under `password` to path. The
// document is enciphered in one go, as the core would write it after that
// many saves, instead of through one save per article.
void WriteBenchNotebook(NOTEBOOK_CORE& core, const QString& path, const QString& password, int articles);
// The same with the given bodies, article i titled BenchTitle(i).
void WriteBenchNotebook(NOTEBOOK_CORE& core, const QString& path, const QString& password,
                        const std::vector<std::string>& bodies);
