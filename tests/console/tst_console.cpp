// SPDX-FileCopyrightText: 2026 The Trivex developers
// SPDX-License-Identifier: MIT
#include "tests/console/consoletest.h"
#include "tests/console/outcome.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

using namespace TrivexTest;

/// The program without its window: what it says, where, and how it ends.
class TestConsole : public ConsoleTest {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { prepare(); }
    void lists();
    void listsForPrograms();
    void shows();
    void showsForPrograms();
    void namesKindsForPrograms_data();
    void namesKindsForPrograms();
    void opensBundles_data();
    void opensBundles();
    void tellsWhatItCannotShow_data();
    void tellsWhatItCannotShow();
    void readsToTheBoundOnly_data();
    void readsToTheBoundOnly();
    void readsPasswordFileToTheBoundOnly();
    void showsTheOthers();
    void refusesNonsense_data();
    void refusesNonsense();
    void takesFilesOfAnyName();
    void speaksTheUsersLanguage();
};

void TestConsole::lists()
{
    const Outcome outcome = run({QStringLiteral("--list")});
    QCOMPARE(outcome.complained, QByteArray());
    QCOMPARE(outcome.code, 0);
    const QList<QByteArray> lines = outcome.said.split('\n');
    QCOMPARE(lines.value(0), QByteArray("Trivex Test: 1 certificate"));
    QVERIFY2(lines.value(1).startsWith("  Пётр, Test Root, "),
             QByteArray(lines.value(1)).constData());
    QVERIFY2(lines.value(1).endsWith(", with its key"), QByteArray(lines.value(1)).constData());
}

void TestConsole::listsForPrograms()
{
    const Outcome outcome = run({QStringLiteral("--json"), QStringLiteral("--list")});
    QCOMPARE(outcome.code, 0);
    const QJsonObject token = outcome.json().at(0).toObject();
    QCOMPARE(token.value(QStringLiteral("kind")).toString(), QStringLiteral("token"));
    QCOMPARE(token.value(QStringLiteral("store")).toString(), m_token->label());
    const QJsonArray certificates = token.value(QStringLiteral("certificates")).toArray();
    QCOMPARE(certificates.size(), 1);
    const QJsonObject row = certificates.at(0).toObject();
    QCOMPARE(row.value(QStringLiteral("name")).toString(), QStringLiteral("Пётр"));
    QCOMPARE(row.value(QStringLiteral("issuer")).toString(), QStringLiteral("Test Root"));
    QCOMPARE(row.value(QStringLiteral("sha256")).toString(), hash(m_certificate));
    QCOMPARE(row.value(QStringLiteral("hasKey")).toBool(), true);
    // What openssl says of the same certificate.
    const QByteArray dates = m_authority->openssl(
        {QStringLiteral("x509"), QStringLiteral("-inform"), QStringLiteral("DER"),
         QStringLiteral("-in"), path(QStringLiteral("one")), QStringLiteral("-noout"),
         QStringLiteral("-serial"), QStringLiteral("-enddate"), QStringLiteral("-dateopt"),
         QStringLiteral("iso_8601")});
    const QByteArray serial = row.value(QStringLiteral("serial")).toString().toLatin1().toUpper();
    QVERIFY2(dates.contains("serial=" + serial + '\n'), QByteArray(dates + serial).constData());
    QByteArray end = row.value(QStringLiteral("notAfter")).toString().toLatin1();
    QVERIFY2(dates.contains("notAfter=" + end.replace('T', ' ')),
             QByteArray(dates + end).constData());
}

void TestConsole::shows()
{
    const QByteArray other =
        m_authority->issue(m_token->publicKey(QStringLiteral("01")), QStringLiteral("/CN=Other"));
    QVERIFY(write(path(QStringLiteral("other")), other));
    const Outcome outcome =
        run({QStringLiteral("--show"), path(QStringLiteral("one")), path(QStringLiteral("other"))});
    QCOMPARE(outcome.complained, QByteArray());
    QCOMPARE(outcome.code, 0);
    QVERIFY(outcome.said.startsWith("Пётр\n"));
    const QByteArray mark =
        QCryptographicHash::hash(other, QCryptographicHash::Sha256).toHex(':').toUpper();
    QVERIFY2(outcome.said.contains(mark), QByteArray(outcome.said).constData());
    QVERIFY2(outcome.said.indexOf("\nOther\n") > 0, QByteArray(outcome.said).constData());
}

void TestConsole::showsForPrograms()
{
    QFile authority(m_authority->certificateFile());
    QVERIFY(authority.open(QIODevice::ReadOnly));
    const QByteArray pem = authority.readAll();
    // The same certificate twice is one.
    QVERIFY(write(path(QStringLiteral("two.txt")),
                  pem + "-----BEGIN CERTIFICATE-----\n" + m_certificate.toBase64()
                      + "\n-----END CERTIFICATE-----\nbetween\n" + pem));
    const Outcome outcome =
        run({QStringLiteral("--show"), QStringLiteral("--json"), path(QStringLiteral("two.txt"))});
    QCOMPARE(outcome.code, 0);
    const QJsonObject file = outcome.json().at(0).toObject();
    QCOMPARE(file.value(QStringLiteral("form")).toString(), QStringLiteral("objects"));
    QVERIFY(!file.contains(QStringLiteral("problem")));
    const QJsonArray items = file.value(QStringLiteral("items")).toArray();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0).toObject().value(QStringLiteral("name")).toString(),
             QStringLiteral("Test Root"));
    QCOMPARE(items.at(1).toObject().value(QStringLiteral("kind")).toString(),
             QStringLiteral("certificate"));
    QCOMPARE(items.at(1).toObject().value(QStringLiteral("name")).toString(),
             QStringLiteral("Пётр"));
    QVERIFY(!items.at(1).toObject().value(QStringLiteral("groups")).toArray().isEmpty());
}

void TestConsole::namesKindsForPrograms_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("kind");
    QTest::newRow("key of SSH") << QByteArray("-----BEGIN OPENSSH PRIVATE KEY-----\nAAAA\n"
                                              "-----END OPENSSH PRIVATE KEY-----\n")
                                << QStringLiteral("ssh-private-key");
    // EnvelopedData (RFC 5652, 6) with nobody who could read it.
    QTest::newRow("encrypted message")
        << QByteArray::fromHex("302c06092a864886f70d010703a01f301d020100310030160609"
                               "2a864886f70d010701300906052b0e030207"
                               "0500")
        << QStringLiteral("encrypted-message");
}

void TestConsole::namesKindsForPrograms()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, kind);
    const QString file = path(QStringLiteral("kind"));
    QVERIFY(write(file, content));
    const Outcome outcome = run({QStringLiteral("--show"), QStringLiteral("--json"), file});
    QCOMPARE(outcome.code, 0);
    const QJsonArray items =
        outcome.json().at(0).toObject().value(QStringLiteral("items")).toArray();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.at(0).toObject().value(QStringLiteral("kind")).toString(), kind);
}

void TestConsole::opensBundles_data()
{
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<int>("code");
    QTest::newRow("right") << QByteArray("sécret\nsecond line") << 0;
    QTest::newRow("of another system") << QByteArray("sécret\r\n") << 0;
    QTest::newRow("wrong") << QByteArray("secret\n") << 1;
    QTest::newRow("empty") << QByteArray() << 1;
}

void TestConsole::opensBundles()
{
    QFETCH(QByteArray, password);
    QFETCH(int, code);
    const QString bundle = m_authority->bundle(
        {QStringLiteral("-algorithm"), QStringLiteral("RSA")}, QStringLiteral("/CN=Bundled"),
        QStringLiteral("sécret"), QStringLiteral("friend"));
    QVERIFY(!bundle.isEmpty());
    QVERIFY(write(path(QStringLiteral("password")), password));
    const Outcome outcome =
        run({QStringLiteral("--show"), QStringLiteral("--json"), bundle,
             QStringLiteral("--password-file"), path(QStringLiteral("password"))});
    QCOMPARE(outcome.code, code);
    const QJsonObject file = outcome.json().at(0).toObject();
    QCOMPARE(file.value(QStringLiteral("form")).toString(), QStringLiteral("bundle"));
    QCOMPARE(file.value(QStringLiteral("problem")).toString(),
             code ? QStringLiteral("The password is wrong.") : QString());
    const QJsonObject first = file.value(QStringLiteral("items")).toArray().at(0).toObject();
    QCOMPARE(first.value(QStringLiteral("name")).toString(),
             code ? QString() : QStringLiteral("Bundled"));
    QCOMPARE(first.value(QStringLiteral("hasKey")).toBool(), code == 0);
}

void TestConsole::tellsWhatItCannotShow_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("reason");
    QTest::newRow("document") << QByteArray("Dear all,\n") << QByteArray("holds no certificate");
    QTest::newRow("damaged") << QByteArray("-----BEGIN CERTIFICATE-----\nAAAA\n"
                                           "-----END CERTIFICATE-----\n")
                             << QByteArray("damaged");
    QTest::newRow("no file") << QByteArray() << QByteArray("no such file");
    // SignedData (RFC 5652, 5) of nothing, signed by nobody.
    QTest::newRow("empty collection")
        << QByteArray::fromHex("302306092a864886f70d010702a0163014"
                               "0201013100300b06092a864886f70d0107013100")
        << QByteArray("holds no certificates");
}

void TestConsole::tellsWhatItCannotShow()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, reason);
    const QString file = path(QStringLiteral("odd"));
    QFile::remove(file);
    if (!content.isEmpty())
        QVERIFY(write(file, content));
    const Outcome outcome = run({QStringLiteral("--show"), file});
    QCOMPARE(outcome.code, 1);
    QCOMPARE(outcome.said, QByteArray());
    QVERIFY2(outcome.complained.startsWith("trivex: " + QFile::encodeName(file) + ": "),
             QByteArray(outcome.complained).constData());
    QVERIFY2(outcome.complained.contains(reason), QByteArray(outcome.complained).constData());
}

void TestConsole::readsToTheBoundOnly_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QByteArray>("reason");
    QTest::newRow("show") << QStringLiteral("--show") << QByteArray("holds no certificate");
    QTest::newRow("verify") << QStringLiteral("--verify") << QByteArray("not a signature");
}

// 16 MiB are read, and one byte more is no such file.
void TestConsole::readsToTheBoundOnly()
{
    QFETCH(QString, option);
    QFETCH(QByteArray, reason);
    constexpr int Bound = 16 * 1024 * 1024;
    const QByteArray pem = m_authority->openssl(
        {QStringLiteral("cms"), QStringLiteral("-sign"), QStringLiteral("-nodetach"),
         QStringLiteral("-outform"), QStringLiteral("PEM"), QStringLiteral("-in"),
         m_authority->certificateFile(), QStringLiteral("-signer"), m_authority->certificateFile(),
         QStringLiteral("-inkey"), m_authority->file(QStringLiteral("ca.key"))});
    QVERIFY(!pem.isEmpty());
    const QString file = path(QStringLiteral("filled.pem"));
    for (const int size : {Bound, Bound + 1}) {
        QVERIFY(write(file, pem + QByteArray(size - pem.size(), '\n')));
        const Outcome outcome = run({option, file});
        const bool isRead = size == Bound;
        QVERIFY2(outcome.said.contains("Test Root") == isRead, outcome.said.constData());
        QVERIFY2(outcome.complained.isEmpty() == isRead, outcome.complained.constData());
        QVERIFY2(isRead || outcome.complained.contains(reason), outcome.complained.constData());
        QVERIFY(isRead || outcome.code == 1);
    }
}

// Only the first line counts, but a file above the bound is not the one that was meant.
void TestConsole::readsPasswordFileToTheBoundOnly()
{
    constexpr int Bound = 16 * 1024 * 1024;
    const QString bundle = m_authority->bundle(
        {QStringLiteral("-algorithm"), QStringLiteral("RSA")}, QStringLiteral("/CN=Bundled"),
        QStringLiteral("secret"), QStringLiteral("friend"));
    const QString file = path(QStringLiteral("long-password"));
    const QByteArray line = "secret\n";
    for (const int size : {Bound, Bound + 1}) {
        QVERIFY(write(file, line + QByteArray(size - line.size(), '\n')));
        const Outcome outcome =
            run({QStringLiteral("--show"), QStringLiteral("--password-file"), file, bundle});
        const bool isRead = size == Bound;
        QCOMPARE(outcome.code, isRead ? 0 : 1);
        QVERIFY2(outcome.said.contains("Bundled") == isRead, outcome.said.constData());
        QVERIFY2(outcome.complained.isEmpty() == isRead, outcome.complained.constData());
    }
    QFile::remove(file);
}

void TestConsole::showsTheOthers()
{
    // A bundle needs a terminal for its password, or a file of it.
    const QString bundle = m_authority->bundle(
        {QStringLiteral("-algorithm"), QStringLiteral("RSA")}, QStringLiteral("/CN=Bundled"),
        QStringLiteral("secret"), QStringLiteral("friend"));
    const Outcome outcome = run({QStringLiteral("--show"), path(QStringLiteral("missing")), bundle,
                                 path(QStringLiteral("one"))});
    QCOMPARE(outcome.code, 1);
    QVERIFY(outcome.said.startsWith("Пётр\n"));
    QVERIFY2(outcome.complained.contains("--password-file"),
             QByteArray(outcome.complained).constData());
    QCOMPARE(outcome.complained.count("trivex: "), 2);
}

void TestConsole::refusesNonsense_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("two works") << QStringList{QStringLiteral("--list"), QStringLiteral("--show"),
                                              path(QStringLiteral("one"))};
    QTest::newRow("no file") << QStringList{QStringLiteral("--show")};
    QTest::newRow("two files to sign")
        << signing(path(QStringLiteral("one"))) + QStringList{path(QStringLiteral("other"))};
    QTest::newRow("no such option")
        << QStringList{QStringLiteral("--list"), QStringLiteral("--bogus")};
    QTest::newRow("no value") << QStringList{QStringLiteral("--sign"), path(QStringLiteral("one")),
                                             QStringLiteral("--key")};
    QTest::newRow("no work") << QStringList{QStringLiteral("--json"), path(QStringLiteral("one"))};
    QTest::newRow("no work, with a value")
        << QStringList{QStringLiteral("--pin-file=x"), path(QStringLiteral("one"))};
    QTest::newRow("no key") << QStringList{QStringLiteral("--sign"), path(QStringLiteral("one"))};
    QTest::newRow("an option of another work")
        << QStringList{QStringLiteral("--list"), QStringLiteral("--attached")};
    QTest::newRow("a file for the list")
        << QStringList{QStringLiteral("--list"), path(QStringLiteral("one"))};
}

void TestConsole::refusesNonsense()
{
    QFETCH(QStringList, arguments);
    const Outcome outcome = run(arguments);
    QCOMPARE(outcome.code, 2);
    QCOMPARE(outcome.said, QByteArray());
    QVERIFY(outcome.complained.startsWith("trivex: "));
}

void TestConsole::takesFilesOfAnyName()
{
    QVERIFY(write(path(QStringLiteral("--list")), m_certificate));
    QDir::setCurrent(m_files.path());
    const Outcome outcome =
        run({QStringLiteral("--show"), QStringLiteral("--"), QStringLiteral("--list")});
    QCOMPARE(outcome.complained, QByteArray());
    QCOMPARE(outcome.code, 0);
    QVERIFY(outcome.said.startsWith("Пётр\n"));
    // What becomes of a name in Latin-1, which may well be there.
    const Outcome unread =
        run({QStringLiteral("--show"), path(QStringLiteral("caf") + QChar::ReplacementCharacter)});
    QCOMPARE(unread.code, 1);
    QVERIFY2(unread.complained.contains("old encoding"), unread.complained.constData());
}

void TestConsole::speaksTheUsersLanguage()
{
    QVERIFY(!writeSecond().isEmpty());
    const QByteArray before = qgetenv("LANGUAGE");
    const auto restore = qScopeGuard([&] { qputenv("LANGUAGE", before); });
    qputenv("LANGUAGE", "ru");
    const Outcome outcome = run({QStringLiteral("--list")}, QStringLiteral("ru_RU.UTF-8"));
    QCOMPARE(outcome.code, 0);
    QVERIFY2(outcome.said.startsWith("Trivex Test: 2 сертификата\n"),
             QByteArray(outcome.said).constData());
}

QTEST_GUILESS_MAIN(TestConsole)

#include "tst_console.moc"
