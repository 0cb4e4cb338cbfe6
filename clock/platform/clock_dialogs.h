#pragma once
// The two small dialogs of a clock's menu: its time zone, chosen from every
// zone the system knows as the user types, and its own caption format.

#include <QString>
#include <optional>

class QWidget;

namespace tikloom {

// The zone chosen: an IANA name, or empty for local time (listed first, as
// localTime); none when the user cancels. menuText names the dialog.
std::optional<QString> AskTimeZone(const QString& menuText, const QString& localTime,
                                   const QString& current);

// The caption format given, on one line (empty: the theme's caption); none
// when the user cancels. Where the clock has none, the box starts with
// `suggested` (its zone's city).
std::optional<QString> AskCaption(const QString& menuText, const QString& current,
                                  const QString& suggested);

} // namespace tikloom
