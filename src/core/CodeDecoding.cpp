// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CodeDecoding.h"

#include "core/LineScrambler.h"

namespace kx {
namespace {

// Finds a scrambled code behind its label near the start of a selection, unscrambles it and splits
// it into a computer part and a user part. The short labels are written out before the split,
// because the split looks for the full user label. This window covers the label and the code
// together, so the later the label starts, the fewer characters of code are taken.
constexpr std::size_t kWindow = 40;

// Inserts `insertion` after `label`'s first letters, before its colon.
std::string expandLabel(std::string text, std::string_view label, std::string_view insertion)
{
    const std::size_t at = text.find(label);
    if (at != std::string::npos) {
        // The position is just before the label's colon, so "F:" becomes "Felhasználó:".
        text.insert(at + label.size() - 1, insertion);
    }
    return text;
}

std::string spaceAfterColon(std::string part)
{
    const std::size_t colon = part.find(':');
    if (colon != std::string::npos) {
        part.insert(colon + 1, " ");
    }
    return part;
}

} // namespace

std::optional<DecodedCode> decodeIdentificationCode(std::string_view selection)
{
    // The literal is in two pieces because "d" is a hex digit and would otherwise be read as part
    // of the escape.
    static constexpr std::string_view kCodeLabel = "K\xF3"
                                                   "d: ";
    const std::string_view head = selection.substr(0, kWindow);
    const std::size_t at = head.find(kCodeLabel);
    if (selection.empty() || at == std::string_view::npos) {
        return std::nullopt;
    }
    std::string code(head.substr(at + kCodeLabel.size()));
    // One trailing space at most is dropped; further ones are unscrambled with the code.
    if (!code.empty() && code.back() == ' ') {
        code.pop_back();
    }
    // The written-out labels are not cut back to 40 characters: that would cut the user's name.
    std::string text = scrambler::unscramble(code);
    text = expandLabel(std::move(text), "Sz:", "\xE1m\xEDt\xF3g\xE9p");
    text = expandLabel(std::move(text), "F:", "elhaszn\xE1l\xF3");
    static constexpr std::string_view kUserLabel = "Felhaszn\xE1l\xF3:";
    const std::size_t user = text.find(kUserLabel);
    DecodedCode decoded;
    decoded.computer = spaceAfterColon(text.substr(0, user));
    // Without a user label `user` is npos: the computer part above takes the whole text and this
    // one stays empty.
    decoded.user = user == std::string::npos ? std::string() : spaceAfterColon(text.substr(user));
    return decoded;
}

} // namespace kx
