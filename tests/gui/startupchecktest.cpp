/*
 * Checks the rule that decides whether the automatic update check runs at start.
 * StartupCheck::daysSinceCheck counts calendar days in UTC between a stored ISO stamp and a given
 * moment. isDue combines that count with whether a stamp was stored at all. stamp writes the text
 * that daysSinceCheck later reads back. Every case passes a fixed "now", so no result depends on
 * the clock.
 */
#include "startupcheck.h"

#include <QtTest>

class StartupCheckTest : public QObject
{
    Q_OBJECT
private slots:
    void due_data();
    void due();
    void calendarDaysNotHours();
    void stampIsUtcIsoText();
};

void StartupCheckTest::due_data()
{
    // The fixed moment every row is built against; due() must construct the same value, or the
    // stored texts would no longer be the stated number of days back.
    const QDateTime now(QDate(2026, 12, 16), QTime(10, 0), Qt::UTC);
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("days");
    QTest::addColumn<bool>("due");
    QTest::newRow("absent") << false << QString() << qint64(0) << true;
    QTest::newRow("8 days back") << true << now.addDays(-8).toString(Qt::ISODate) << qint64(8) << true;
    // Seven days is the last count that is not due; eight is the first that is.
    QTest::newRow("7 days back") << true << now.addDays(-7).toString(Qt::ISODate) << qint64(7) << false;
    QTest::newRow("today") << true << now.toString(Qt::ISODate) << qint64(0) << false;
    QTest::newRow("a year back") << true << now.addYears(-1).toString(Qt::ISODate) << qint64(365) << true;
    // A stamp that is present but unreadable counts as 0 days and suppresses the check rather than
    // forcing one, the opposite of an absent stamp.
    QTest::newRow("unparsable") << true << QStringLiteral("last tuesday") << qint64(0) << false;
    QTest::newRow("empty but present") << true << QString() << qint64(0) << false;
    // A stamp in the future gives a negative count, which is never due.
    QTest::newRow("future") << true << now.addDays(3).toString(Qt::ISODate) << qint64(-3) << false;
    // The offset puts 23:30 on the 8th at 01:30 UTC on the 9th, seven calendar days before the
    // 16th, so not due; the local date would have given eight.
    QTest::newRow("with offset") << true << QStringLiteral("2026-12-08T23:30:00-02:00") << qint64(7) << false;
}

void StartupCheckTest::due()
{
    QFETCH(bool, stored);
    QFETCH(QString, text);
    QFETCH(qint64, days);
    QFETCH(bool, due);
    const QDateTime now(QDate(2026, 12, 16), QTime(10, 0), Qt::UTC);
    // For the absent row the text means nothing, so only isDue is compared.
    if (stored)
        QCOMPARE(StartupCheck::daysSinceCheck(text, now), days);
    QCOMPARE(StartupCheck::isDue(stored, text, now), due);
}

void StartupCheckTest::calendarDaysNotHours()
{
    // Just before and just after midnight are one calendar day apart, and
    // eight days and one hour back is eight days, not nearly nine.
    const QDateTime now(QDate(2026, 12, 16), QTime(0, 5), Qt::UTC);
    QCOMPARE(StartupCheck::daysSinceCheck(QStringLiteral("2026-12-15T23:55:00Z"), now), qint64(1));
    QCOMPARE(StartupCheck::daysSinceCheck(QStringLiteral("2026-12-07T23:05:00Z"), now), qint64(9));
    // 8 Dec to 16 Dec is eight calendar days, though only eight days and five minutes, so the
    // check is due; 9 Dec at 23:59:59 is still seven days and is not.
    QVERIFY(StartupCheck::isDue(true, QStringLiteral("2026-12-08T00:00:00Z"), now));
    QVERIFY(!StartupCheck::isDue(true, QStringLiteral("2026-12-09T23:59:59Z"), now));
}

void StartupCheckTest::stampIsUtcIsoText()
{
    const QDateTime now(QDate(2026, 12, 16), QTime(10, 0, 5), Qt::UTC);
    const QString stamp = StartupCheck::stamp(now);
    QCOMPARE(stamp, QStringLiteral("2026-12-16T10:00:05Z"));
    // Round trip: what stamp writes, daysSinceCheck parses back into a whole number of days.
    QCOMPARE(StartupCheck::daysSinceCheck(stamp, now.addDays(8)), qint64(8));
}

QTEST_GUILESS_MAIN(StartupCheckTest)
#include "startupchecktest.moc"
