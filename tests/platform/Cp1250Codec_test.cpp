// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Cp1250Codec.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

TEST(Cp1250Codec, EveryByteReadsAsOneCharacterAndWritesBackUnchanged)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        all.append(static_cast<char>(b));
    }
    const QString text = fromCp1250(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(toCp1250Bytes(text), all);
}

TEST(Cp1250Codec, HungarianLettersAndMissingCharacters)
{
    EXPECT_EQ(fromCp1250(QByteArray("\xf5\xfb\xd5\xdb")), QString::fromUtf8("őűŐŰ"));
    EXPECT_EQ(toCp1250Bytes(QString::fromUtf8("árvíztűrő")), QByteArray("\xe1rv\xedzt\xfbr\xf5"));
    // Not in the code page, a lone surrogate half included.
    EXPECT_EQ(toCp1250Bytes(QString::fromUtf8("a€b\u4e2d") + QChar(0xD800)),
              QByteArray("a\x80") + QByteArray("b??"));
}

} // namespace
} // namespace kx
