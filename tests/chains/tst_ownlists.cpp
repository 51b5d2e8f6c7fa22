// SPDX-FileCopyrightText: 2026 The Trivex developers
// SPDX-License-Identifier: MIT
#include "qca/asn1/nativecoding.h"
#include "qca/base/bounds.h"
#include "qca/tokens/userstore.h"
#include "tests/chains/madechain.h"
#include "tests/x509/corpus.h"
#include "tools/certificateimport.h"
#include "tools/revocationlists.h"

#include <QDir>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <utility>

using namespace Trivex;
using namespace MadeChain;

namespace {

constexpr int Patience = 15000; // ms

/// `list` with `size` octets more in it: an extension that nobody knows.
QByteArray padded(const Party &issuer, int size)
{
    const CrlHandle made = decodeNative<CrlHandle>(Der::sliceOf(list(issuer, {})), d2i_X509_CRL);
    const Handle<ASN1_OCTET_STRING, ASN1_OCTET_STRING_free> octets(ASN1_OCTET_STRING_new());
    const QByteArray padding(size, 'x');
    ASN1_OCTET_STRING_set(octets.get(), reinterpret_cast<const uchar *>(padding.constData()), size);
    const Handle<ASN1_OBJECT, ASN1_OBJECT_free> name(OBJ_txt2obj("1.2.3.4.5", 1));
    const Handle<X509_EXTENSION, X509_EXTENSION_free> extension(
        X509_EXTENSION_create_by_OBJ(nullptr, name.get(), 0, octets.get()));
    X509_CRL_add_ext(made.get(), extension.get(), -1);
    X509_CRL_sign(made.get(), issuer.key.get(), EVP_sha256());
    return encodeNative(made.get(), i2d_X509_CRL);
}

/// Calls `act` before the first queued call that `receiver` gets.
class BeforeFirstCall : public QObject {
public:
    BeforeFirstCall(QObject *receiver, std::function<void()> act)
        : m_act(std::move(act))
    {
        receiver->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MetaCall)
            std::exchange(m_act, [] {})();
        return false;
    }

private:
    std::function<void()> m_act;
};

} // namespace

/// The revocation lists among the user's own files: they come, count and go.
class TestOwnLists : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void folderComesLater();
    void comesWhileTheFolderIsRead();
    void removed();
    void removedAfterAChange_data();
    void removedAfterAChange();
    void renamedBeforeRemoval();
    void sharedOnceItChanged();
    void largeOneCounts();
    void noRoomLeft();
    void oneTooManyHidesNoOther();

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
    /// What the import of `der` says; nothing where it succeeded.
    QString import(const QByteArray &der);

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

QString TestOwnLists::import(const QByteArray &der)
{
    const QString file = m_home->filePath(QStringLiteral("to-import"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(der) != der.size())
        return QStringLiteral("not written");
    out.close();
    CertificateFile source;
    source.open(file);
    if (!QTest::qWaitFor([&] { return source.items()->rowCount() == 1; }, Patience))
        return QStringLiteral("not read");
    source.items()->setChecked(0, true);
    CertificateImport import;
    QSignalSpy finished(&import, &CertificateImport::finished);
    import.start(&source, userStoreId());
    if (!finished.wait(Patience))
        return QStringLiteral("not finished");
    return finished.first().first().toBool() ? QString() : QLatin1Char('-') + import.problem();
}

/// On a fresh account there is no folder when the window opens; and it may go and come again.
void TestOwnLists::folderComesLater()
{
    RevocationLists lists;
    QVERIFY(!QDir(userStoreDirectory()).exists());
    // The folder's absence is seen first, which shows nowhere.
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
    // The watch takes up the new folder, which shows nowhere.
    QTest::qWait(500);
    QVERIFY(QFile::remove(path("d.crl")));
    QTRY_COMPARE_WITH_TIMEOUT(lists.count(), 1, Patience);
}

/// The folder was looked through, and what was found is not told yet.
void TestOwnLists::comesWhileTheFolderIsRead()
{
    QVERIFY(put("a.crl", list(m_issuer, {})));
    ListFolder folder(userStoreDirectory());
    const BeforeFirstCall another(&folder, [&] {
        QVERIFY(put("b.crl", list(m_other, {})));
        folder.look();
        // It wants to read a while later, which shows nowhere.
        QTest::qWait(1000);
    });
    QTRY_COMPARE_WITH_TIMEOUT(folder.lists().size(), 2, Patience);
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

/// As large as a file may be: what is kept of it may not be larger.
void TestOwnLists::largeOneCounts()
{
    const QByteArray large = padded(m_issuer, 13 * 1024 * 1024);
    QVERIFY(large.size() < MaxFileBytes);
    QCOMPARE(import(large), QString());
    QCOMPARE(ListFolder::listsNow(userStoreDirectory()), QVector<QByteArray>{large});
    // It is there already, and is not written twice.
    QCOMPARE(import(large), QString());
    QCOMPARE(QDir(userStoreDirectory()).entryList(QDir::Files).size(), 1);
}

void TestOwnLists::noRoomLeft()
{
    const QByteArray large = padded(m_issuer, 15 * 1024 * 1024);
    for (int i = 0; i < 8; ++i)
        QVERIFY(put(qPrintable(QStringLiteral("Z%1.crl").arg(i)), large));
    // Eight megabytes are left, and a list that took more would push another out.
    QCOMPARE(import(padded(m_other, 9 * 1024 * 1024)), QStringLiteral("-trivex-app-lists-full"));
    QCOMPARE(ListFolder::listsNow(userStoreDirectory()).size(), 8);
    const QByteArray small = list(m_other, {});
    QCOMPARE(import(small), QString());
    QCOMPARE(ListFolder::listsNow(userStoreDirectory()).size(), 9);
}

void TestOwnLists::oneTooManyHidesNoOther()
{
    const QByteArray large = padded(m_issuer, 15 * 1024 * 1024);
    for (int i = 0; i < 9; ++i)
        QVERIFY(put(qPrintable(QStringLiteral("a%1.crl").arg(i)), large));
    const QByteArray small = list(m_other, {});
    QVERIFY(put("b.crl", small));
    const QVector<QByteArray> now = ListFolder::listsNow(userStoreDirectory());
    QCOMPARE(now.size(), 9);
    QVERIFY(now.contains(small));
    // What is left out takes the place of one that goes.
    RevocationLists lists;
    QTRY_COMPARE_WITH_TIMEOUT(lists.count(), 9, Patience);
    QVERIFY(QFile::remove(path("b.crl")));
    QTRY_COMPARE_WITH_TIMEOUT(lists.count(), 8, Patience);
    QVERIFY(QFile::remove(path("a0.crl")));
    // The count is the same before and after, so there is nothing else to wait for.
    QTest::qWait(1000);
    QTRY_COMPARE_WITH_TIMEOUT(lists.count(), 8, Patience);
    // The room that is missing is counted with those that are left out.
    QVERIFY(put("a9.crl", large));
    QVERIFY(!import(padded(m_other, 7 * 1024 * 1024)).isEmpty());
}

int main(int argc, char **argv)
{
    Corpus::prepareEnvironment();
    QGuiApplication application(argc, argv);
    TestOwnLists test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ownlists.moc"
