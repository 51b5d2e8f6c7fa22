// SPDX-FileCopyrightText: 2026 The Trivex developers
// SPDX-License-Identifier: MIT
#include "qca/tokens/userstore.h"
#include "tests/chains/madechain.h"
#include "tests/x509/corpus.h"
#include "tools/revocationlists.h"

#include <QDir>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Trivex;
using namespace MadeChain;

namespace {

constexpr int Patience = 15000; // ms

} // namespace

/// The revocation lists among the user's own files: they come, count and go.
class TestOwnLists : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void folderComesLater();
    void removed();
    void removedAfterAChange_data();
    void removedAfterAChange();
    void renamedBeforeRemoval();
    void sharedOnceItChanged();

private:
    QString path(const char *name) const
    {
        return userStoreDirectory() + QLatin1Char('/') + QString::fromLatin1(name);
    }
    bool put(const char *name, const QByteArray &contents) const
    {
        QFile file(path(name));
        return QDir().mkpath(userStoreDirectory()) && file.open(QIODevice::WriteOnly)
            && file.write(contents) == contents.size();
    }
    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QCA::Initializer m_initializer;
    std::unique_ptr<QTemporaryDir> m_home;
    const Party m_issuer = make({"Issuer", -10, Year, authority()}, nullptr);
    const Party m_other = make({"Other", -10, Year, authority()}, nullptr);
};

void TestOwnLists::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    qputenv("XDG_DATA_HOME", m_home->path().toUtf8());
    QVERIFY(userStoreDirectory().startsWith(m_home->path()));
}

void TestOwnLists::cleanup()
{
    m_home.reset();
}

/// On a fresh account there is no folder when the window opens; and it may go and come again.
void TestOwnLists::folderComesLater()
{
    RevocationLists lists;
    QVERIFY(!QDir(userStoreDirectory()).exists());
    QTest::qWait(100);
    QVERIFY(put("a.crl", list(m_issuer, {})));
    QTRY_COMPARE_WITH_TIMEOUT(lists.count(), 1, Patience);
    QVERIFY(put("b.crl", list(m_other, {})));
    QTRY_COMPARE_WITH_TIMEOUT(lists.count(), 2, Patience);
    for (int i = 0; i < 2; ++i) {
        QVERIFY(QDir(userStoreDirectory()).removeRecursively());
        QTRY_COMPARE_WITH_TIMEOUT(lists.count(), 0, Patience);
        QVERIFY(put("c.crl", list(m_other, {})));
        QTRY_COMPARE_WITH_TIMEOUT(lists.count(), 1, Patience);
    }
    // Gone and there again before anybody has looked.
    QVERIFY(QDir(userStoreDirectory()).removeRecursively());
    QVERIFY(put("c.crl", list(m_other, {})));
    QVERIFY(put("d.crl", list(m_issuer, {})));
    QTRY_COMPARE_WITH_TIMEOUT(lists.count(), 2, Patience);
    QTest::qWait(500);
    QVERIFY(QFile::remove(path("d.crl")));
    QTRY_COMPARE_WITH_TIMEOUT(lists.count(), 1, Patience);
}

void TestOwnLists::removed()
{
    const QByteArray der = list(m_issuer, {});
    QVERIFY(put("a.crl", der));
    QVERIFY(put("b.pem", "A list.\n" + listPem(list(m_other, {}))));
    RevocationLists lists;
    QTRY_COMPARE_WITH_TIMEOUT(lists.count(), 2, Patience);
    QSignalSpy removed(&lists, &RevocationLists::removed);
    QVERIFY(lists.canRemove(1));
    lists.remove(1);
    QTRY_COMPARE(removed.size(), 1);
    QCOMPARE(removed.first().first().toString(), QString());
    QVERIFY(!QFile::exists(path("b.pem")));
    QTRY_COMPARE_WITH_TIMEOUT(lists.count(), 1, Patience);
    QVERIFY(lists.canRemove(0));
    lists.remove(0);
    QTRY_COMPARE(removed.size(), 2);
    QCOMPARE(removed.last().first().toString(), QString());
    QTRY_COMPARE_WITH_TIMEOUT(lists.count(), 0, Patience);
}

void TestOwnLists::removedAfterAChange_data()
{
    const QByteArray der = list(m_issuer, {});
    const QByteArray pem = listPem(der);
    const QByteArray key = Corpus::read(QStringLiteral("ec-256.key"));
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("a certificate behind it") << pem << pem + certificatePem(m_other.der());
    QTest::newRow("a key before it") << pem << key + pem;
    QTest::newRow("a key that can't be read")
        << pem << pem + "-----BEGIN PRIVATE KEY-----\n?\n-----END PRIVATE KEY-----\n";
    QTest::newRow("a key of another kind")
        << pem << pem + "-----BEGIN STATIC KEY-----\nAAAA\n-----END STATIC KEY-----\n";
    QTest::newRow("a key without an end") << pem << pem + "-----BEGIN PRIVATE KEY-----\nAAAA\n";
    QTest::newRow("a second list") << pem << pem + listPem(list(m_other, {}));
    QTest::newRow("another list") << pem << listPem(list(m_other, {}));
    QTest::newRow("a certificate instead") << pem << certificatePem(m_other.der());
    QTest::newRow("in DER, a certificate behind it") << der << der + m_other.der();
    QTest::newRow("in DER, a key behind it") << der << der + key;
    QTest::newRow("in DER, anything behind it") << der << der + "anything";
}

/// Another program writes to the file after the list was shown, before it is removed.
void TestOwnLists::removedAfterAChange()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QVERIFY(!after.isEmpty() && after != before);
    QVERIFY(put("own.pem", before));
    RevocationLists lists;
    QTRY_COMPARE_WITH_TIMEOUT(lists.count(), 1, Patience);
    QVERIFY(lists.canRemove(0));
    QSignalSpy removed(&lists, &RevocationLists::removed);
    QVERIFY(put("own.pem", after));
    lists.remove(0);
    QTRY_COMPARE(removed.size(), 1);
    QCOMPARE(contents(path("own.pem")), after);
    QCOMPARE(removed.first().first().toString(), QStringLiteral("trivex-app-lists-changed"));
}

/// No success is told while the list stays under another name.
void TestOwnLists::renamedBeforeRemoval()
{
    QVERIFY(put("old.crl", list(m_issuer, {})));
    RevocationLists lists;
    QTRY_COMPARE_WITH_TIMEOUT(lists.count(), 1, Patience);
    QSignalSpy removed(&lists, &RevocationLists::removed);
    QVERIFY(QFile::rename(path("old.crl"), path("new.crl")));
    lists.remove(0);
    QTRY_COMPARE(removed.size(), 1);
    QCOMPARE(removed.first().first().toString(), QStringLiteral("trivex-app-lists-changed"));
    QVERIFY(QFile::exists(path("new.crl")));
    // By its new name it can be.
    QTest::qWait(1000);
    QCOMPARE(lists.count(), 1);
    lists.remove(0);
    QTRY_COMPARE(removed.size(), 2);
    QCOMPARE(removed.last().first().toString(), QString());
    QVERIFY(!QFile::exists(path("new.crl")));
}

void TestOwnLists::sharedOnceItChanged()
{
    const QByteArray pem = listPem(list(m_issuer, {}));
    QVERIFY(put("own.pem", pem));
    RevocationLists lists;
    QTRY_COMPARE_WITH_TIMEOUT(lists.count(), 1, Patience);
    QVERIFY(lists.canRemove(0));
    QSignalSpy changed(&lists, &RevocationLists::changed);
    QVERIFY(put("own.pem", pem + "-----BEGIN PRIVATE KEY-----\n?\n-----END PRIVATE KEY-----\n"));
    QTRY_VERIFY_WITH_TIMEOUT(!lists.canRemove(0), Patience);
    QVERIFY(!changed.isEmpty());
    QCOMPARE(lists.count(), 1);
}

int main(int argc, char **argv)
{
    Corpus::prepareEnvironment();
    QGuiApplication application(argc, argv);
    TestOwnLists test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ownlists.moc"
