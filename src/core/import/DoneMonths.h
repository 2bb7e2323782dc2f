#pragma once
// The list of finished card months ("Zolen-D.txt"): keys such as 2015\03 of
// card month folders that held nothing new once the month was over.
#include <QString>
#include <QStringList>

namespace zolen {

// The keys of the file, one a line; a missing or unreadable file gives none.
QStringList loadDoneMonths(const QString &path);
// Replaces the file; raises Error when it cannot be written.
void saveDoneMonths(const QString &path, const QStringList &keys);
// Letter case ignored.
bool isDoneMonth(const QStringList &keys, const QString &key);
// A month is finished only when more than 2 days have passed since its end
// (day numbers with the time as fraction).
bool isMonthOver(double monthEnd, double now);
// The present moment as a day number with the time as fraction.
double currentDayNumber();

} // namespace zolen
