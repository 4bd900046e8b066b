// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assignments/CopySnapshot.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include "assignments/WorkFileNames.h"

namespace kx {
namespace {

// Turns the state of an interrupted copy into compact JSON and back. Writing takes the snapshot as
// it is; reading trusts nothing and gives either a complete snapshot or none, as one missing,
// mistyped or out-of-range value voids the whole. The helpers below fetch a single value with its
// type and range checked, and readCopySnapshot collects their results before it fills any field.
// The key names and the order inside each recorded minute are shared by the two directions and
// must change together.
constexpr qint64 kLongestTypingMs = 24LL * 60 * 60 * 1000;
// Well inside the range of int, so the counts checked against it can be narrowed to int without
// loss.
constexpr int kLargestCount = 10'000'000;

// A whole number in [low, high], or nothing.
std::optional<qint64> numberIn(const QJsonObject &object, const char *key, qint64 low, qint64 high)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isDouble()) {
        return std::nullopt;
    }
    const double x = value.toDouble();
    // Written as a negated "inside" test so that NaN, which fails every comparison, is refused
    // too. The range is checked before the cast because converting a double that does not fit
    // qint64 is undefined. The cast then finds fractions: 12.5 becomes 12 and is refused, 12.0 is
    // accepted.
    if (!(x >= static_cast<double>(low) && x <= static_cast<double>(high))
        || x != static_cast<double>(static_cast<qint64>(x))) {
        return std::nullopt;
    }
    return static_cast<qint64>(x);
}

// Like numberIn, but fractions are allowed, as margins such as 2.5 need.
std::optional<double> decimalIn(const QJsonObject &object, const char *key, double low, double high)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isDouble() || !(value.toDouble() >= low && value.toDouble() <= high)) {
        return std::nullopt;
    }
    return value.toDouble();
}

// Accepts only a JSON true or false; 0, 1 or "true" in quotes count as missing.
std::optional<bool> flag(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isBool()) {
        return std::nullopt;
    }
    return value.toBool();
}

} // namespace

// Does not check ranges. A value outside the limits in readCopySnapshot is written all the same
// and makes the file void on reading, so a setting that gets a wider range needs a wider limit
// there.
QByteArray copySnapshotBytes(const CopySnapshot &s)
{
    QJsonObject object;
    object.insert(QStringLiteral("etalon"), s.etalonPath);
    object.insert(QStringLiteral("timedCopy"), s.timedCopy);
    object.insert(QStringLiteral("running"), s.running);
    object.insert(QStringLiteral("minutes"), s.minutes);
    // JSON numbers are doubles here, which hold whole numbers exactly up to 2^53; the times the
    // reader accepts are far below that.
    object.insert(QStringLiteral("elapsedMs"), static_cast<double>(s.elapsedMs));
    object.insert(QStringLiteral("typingMs"), static_cast<double>(s.typingMs));
    object.insert(QStringLiteral("typedKeystrokes"), s.typedKeystrokes);
    object.insert(QStringLiteral("correctionPresses"), s.correctionPresses);
    object.insert(QStringLiteral("correctionKeys"), s.correctionKeys);
    object.insert(QStringLiteral("copyWithEnters"), s.copyWithEnters);
    object.insert(QStringLiteral("fontHeight"), s.editorFontHeight);
    object.insert(QStringLiteral("currentIndent"), s.currentIndent);
    object.insert(QStringLiteral("copyingIndent"), s.copyingIndent);
    object.insert(QStringLiteral("leftMargin"), s.leftMargin);
    object.insert(QStringLiteral("rightMargin"), s.rightMargin);
    QJsonArray minutes;
    // Minute k is kept in slot k, so the loop starts at 1. Slot 0 is not written, because the
    // reader derives it from the running flag.
    for (int k = 1; k <= stopwatch::recordedMinuteCount(s.marks); ++k) {
        const ProgressMark &mark = s.marks[static_cast<std::size_t>(k)];
        // The reader takes these three by position: line mode, free flow, correction presses.
        minutes.append(QJsonArray {
            mark.keystrokes.lineMode, mark.keystrokes.freeFlow, mark.correctionPresses});
    }
    object.insert(QStringLiteral("recordedMinutes"), minutes);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<CopySnapshot> readCopySnapshot(const QByteArray &bytes)
{
    // Tested before parsing, so an oversized file costs no parsing work.
    if (bytes.size() > kCopySnapshotMaxBytes) {
        return std::nullopt;
    }
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject o = document.object();
    const QJsonValue etalon = o.value(QStringLiteral("etalon"));
    const auto timedCopy = flag(o, "timedCopy");
    const auto running = flag(o, "running");
    const auto minutes = numberIn(o, "minutes", 1, 100);
    const auto elapsed = numberIn(o, "elapsedMs", 0, kCopySnapshotLongestMs);
    // The lower limit is -1 rather than 0, since -1 stands for a copy without a first keystroke.
    const auto typing = numberIn(o, "typingMs", -1, kLongestTypingMs);
    const auto typed = numberIn(o, "typedKeystrokes", 0, kLargestCount);
    const auto presses = numberIn(o, "correctionPresses", 0, kLargestCount);
    const auto keys = flag(o, "correctionKeys");
    const auto enters = flag(o, "copyWithEnters");
    const auto font = numberIn(o, "fontHeight", 1, 400);
    const auto current = numberIn(o, "currentIndent", -100'000, 100'000);
    const auto copying = numberIn(o, "copyingIndent", -100'000, 100'000);
    const auto left = decimalIn(o, "leftMargin", 0, 100);
    const auto right = decimalIn(o, "rightMargin", 0, 100);
    const QJsonValue recorded = o.value(QStringLiteral("recordedMinutes"));
    // Everything is tested before the first dereference below. An untimed copy still has to carry
    // a valid minutes value, and the limit of 100 recorded minutes keeps the slot index at 100 or
    // less.
    if (!etalon.isString() || !timedCopy || !running || !minutes || !elapsed || !typing || !typed
        || !presses || !keys || !enters || !font || !current || !copying || !left || !right
        || !recorded.isArray() || recorded.toArray().size() > 100) {
        return std::nullopt;
    }
    CopySnapshot s;
    s.etalonPath = etalon.toString();
    s.timedCopy = *timedCopy;
    // A stopwatch can run only in a timed copy; a file that says otherwise is read as not running
    // instead of being refused.
    s.running = *running && *timedCopy;
    s.minutes = static_cast<int>(*minutes);
    s.elapsedMs = *elapsed;
    s.typingMs = *typing;
    s.typedKeystrokes = static_cast<int>(*typed);
    s.correctionPresses = static_cast<int>(*presses);
    s.correctionKeys = *keys;
    s.copyWithEnters = *enters;
    s.editorFontHeight = static_cast<int>(*font);
    s.currentIndent = static_cast<int>(*current);
    s.copyingIndent = static_cast<int>(*copying);
    s.leftMargin = *left;
    s.rightMargin = *right;
    std::size_t k = 0;
    for (const QJsonValue &entry : recorded.toArray()) {
        // An entry that is not an array gives an empty one, which then fails the size test like an
        // array of the wrong length.
        const QJsonArray fields = entry.toArray();
        QJsonObject named;
        // The three values get names so that numberIn can check them too. With a wrong field count
        // they become null, which numberIn refuses, and the whole snapshot is void.
        named.insert(QStringLiteral("l"), fields.size() == 3 ? fields[0] : QJsonValue());
        named.insert(QStringLiteral("f"), fields.size() == 3 ? fields[1] : QJsonValue());
        named.insert(QStringLiteral("c"), fields.size() == 3 ? fields[2] : QJsonValue());
        const auto lineMode = numberIn(named, "l", 0, kLargestCount);
        const auto freeFlow = numberIn(named, "f", 0, kLargestCount);
        const auto corrections = numberIn(named, "c", 0, kLargestCount);
        if (!lineMode || !freeFlow || !corrections) {
            return std::nullopt;
        }
        // Incremented before use: the first entry goes to slot 1 and the hundredth to slot 100.
        // Slots beyond the entries keep their default state.
        ProgressMark &mark = s.marks[++k];
        mark.recorded = true;
        mark.keystrokes = {static_cast<int>(*lineMode), static_cast<int>(*freeFlow)};
        mark.correctionPresses = static_cast<int>(*corrections);
    }
    s.marks[0].recorded = s.running;
    return s;
}

QString copySnapshotPath(const QString &recoveryPath)
{
    return withExtension(recoveryPath, QStringLiteral(".json"));
}

} // namespace kx
