// SPDX-FileCopyrightText: 2026 The Trivex developers
// SPDX-License-Identifier: MIT
#include "qca/base/providers.h"
#include "tests/support/loopmeter.h"
#include "tests/support/processortime.h"
#include "tests/support/userfiles.h"
#include "tests/x509/corpus.h"

#include <QDir>
#include <QLocalServer>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>

namespace {

/// A name that somebody else takes just before the next file of that name is placed.
QByteArray takenName;

void takeName(const char *to)
{
    if (takenName.isEmpty() || takenName != to)
        return;
    QFile file(QFile::decodeName(takenName));
    takenName.clear();
    file.open(QIODevice::WriteOnly);
    file.write("somebody's");
}

} // namespace

// The calls of this process that place files come here first.
extern "C" {

Q_DECL_EXPORT int rename(const char *from, const char *to) noexcept
{
    takeName(to);
    return renameat(AT_FDCWD, from, AT_FDCWD, to);
}

Q_DECL_EXPORT int renameat2(int fromDirectory, const char *from, int toDirectory, const char *to,
                            unsigned flags) noexcept
{
    takeName(to);
    return int(syscall(SYS_renameat2, fromDirectory, from, toDirectory, to, flags));
}
}

/// The store "USER", through QCA as an application sees it.
class TestUserStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void isListed();
    void startsAtOnce();
    void followsFiles();
    void skipsBrokenFiles();
    void skipsWhatIsNoFile();
    void readsFilesWithSeveral();
    void writesAndRemoves();
    void removesOneOfSeveral_data();
    void removesOneOfSeveral();
    void keepsWhatItCannotRead();
    void leavesTheFilesOfOthers();
    void makesNamesSafe();
    void refusesWhatItCannotDo();
    void survivesLossOfDirectory();
    void restoresEntries();
    void takesManyWithoutStalling();
    void changesWhileItReads();

private:
    QStringList names();
    void put(const QString &name, const QByteArray &data);
    QByteArray pem(const char *file);
    static QByteArray numbered(int number);

    QCA::Initializer m_initializer;
    QString m_path;
    std::unique_ptr<QCA::KeyStoreManager> m_manager;
    std::unique_ptr<QCA::KeyStore> m_store;
};

void TestUserStore::initTestCase()
{
    m_path = TrivexTest::userFolder();
    // The directory is there and holds a file before anybody starts.
    QVERIFY(QDir().mkpath(m_path));
    put(QStringLiteral("early.pem"), pem("serial-one.der"));
    QCA::KeyStoreManager::start();
    QCA::KeyStoreManager manager;
    manager.waitForBusyFinished();
    QVERIFY(manager.keyStores().contains(QStringLiteral("USER")));
    // QCA tells only the last object made for a store, and the manager has to live with it.
    m_manager = std::make_unique<QCA::KeyStoreManager>();
    m_store = std::make_unique<QCA::KeyStore>(QStringLiteral("USER"), m_manager.get());
    m_store->startAsynchronousMode();
}

void TestUserStore::init()
{
    QTRY_VERIFY(m_store->isValid());
}

void TestUserStore::cleanup()
{
    QDir directory(m_path);
    const QStringList files = directory.entryList(QDir::Files);
    for (const QString &file : files)
        directory.remove(file);
    QTRY_COMPARE(m_store->entryList().size(), 0);
}

QByteArray TestUserStore::pem(const char *file)
{
    return Corpus::certificate(QString::fromLatin1(file)).toPEM().toLatin1();
}

void TestUserStore::put(const QString &name, const QByteArray &data)
{
    QFile file(m_path + QLatin1Char('/') + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), data.size());
}

QStringList TestUserStore::names()
{
    QStringList names;
    const auto entries = m_store->entryList();
    for (const QCA::KeyStoreEntry &entry : entries)
        names += entry.name();
    return names;
}

void TestUserStore::isListed()
{
    QCOMPARE(m_store->id(), QStringLiteral("USER"));
    QCOMPARE(m_store->name(), QStringLiteral("USER"));
    QCOMPARE(int(m_store->type()), int(QCA::KeyStore::User));
    QVERIFY(!m_store->isReadOnly());
    QTRY_COMPARE(names(), QStringList(QStringLiteral("Test")));
    const QCA::KeyStoreEntry entry = m_store->entryList().first();
    QCOMPARE(int(entry.type()), int(QCA::KeyStoreEntry::TypeCertificate));
    QCOMPARE(entry.certificate().serialNumber(), QCA::BigInteger(5));
    QCOMPARE(entry.certificate().provider()->name(), Trivex::opensslProviderName());
    QCOMPARE(entry.storeId(), QStringLiteral("USER"));
    QVERIFY(entry.id().startsWith(QLatin1String("early.pem#")));
}

void TestUserStore::startsAtOnce()
{
    // The calls that QCA makes under its lock and while it starts.
    const qint64 before = TrivexTest::processorTime();
    const std::unique_ptr<QCA::KeyStoreListContext> context(static_cast<QCA::KeyStoreListContext *>(
        QCA::findProvider(Trivex::opensslProviderName())
            ->createContext(QStringLiteral("keystorelist"))));
    context->start();
    QCOMPARE(context->keyStores(), QList<int>({0}));
    QCOMPARE(context->storeId(0), QStringLiteral("USER"));
    QCOMPARE(context->storeId(1), QString());
    QVERIFY(context->isReadOnly(1));
    QVERIFY(context->entryTypes(1).isEmpty());
    QVERIFY(TrivexTest::processorTime() - before < 100 * 1000 * 1000);
}

void TestUserStore::followsFiles()
{
    QSignalSpy updated(m_store.get(), &QCA::KeyStore::updated);
    put(QStringLiteral("a.pem"), pem("ec-384.der"));
    QTRY_COMPARE(names(), QStringList(QStringLiteral("Curve P-384")));
    QVERIFY(!updated.isEmpty());
    // Changed in place.
    put(QStringLiteral("a.pem"), pem("ed25519.der"));
    QTRY_COMPARE(names(), QStringList(QStringLiteral("Ed25519")));
    QVERIFY(QFile::rename(m_path + QLatin1String("/a.pem"), m_path + QLatin1String("/b.crt")));
    QTRY_VERIFY(m_store->entryList().size() == 1
                && m_store->entryList().first().id().startsWith(QLatin1String("b.crt#")));
    QVERIFY(QFile::remove(m_path + QLatin1String("/b.crt")));
    QTRY_COMPARE(names(), QStringList());
}

void TestUserStore::skipsBrokenFiles()
{
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral(".*cut\\.pem has a broken certificate")));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral(".*empty\\.pem has no certificate")));
    put(QStringLiteral("cut.pem"), pem("ec-384.der").left(200));
    put(QStringLiteral("empty.pem"), QByteArray());
    put(QStringLiteral("notes.txt"), "not looked at");
    QVERIFY(QDir(m_path).mkdir(QStringLiteral("directory.pem")));
    put(QStringLiteral("good.pem"), pem("crashers/badbc.pem"));
    QTRY_COMPARE(names(), QStringList(QStringLiteral("Тест")));
    QVERIFY(QDir(m_path).rmdir(QStringLiteral("directory.pem")));
}

// None of it is waited for, read for ever or taken for a certificate, and all of it together keeps
// nobody from the good file at the end.
void TestUserStore::skipsWhatIsNoFile()
{
    const QDir directory(m_path);
    const auto native = [&](const char *name) -> QByteArray {
        return QFile::encodeName(m_path) + '/' + QByteArray(name);
    };
    QVERIFY(directory.mkpath(QStringLiteral("directory.crt")));
    QCOMPARE(mkfifo(native("pipe.pem").constData(), 0600), 0);
    QLocalServer socket;
    QVERIFY(socket.listen(m_path + QStringLiteral("/socket.pem")));
    QCOMPARE(symlink("circle.pem", native("circle.pem").constData()), 0);
    QCOMPARE(symlink("pipe.pem", native("to-pipe.pem").constData()), 0);
    QCOMPARE(symlink("/dev/zero", native("zero.pem").constData()), 0);
    QCOMPARE(symlink("nowhere", native("nowhere.pem").constData()), 0);
    QFile sparse(m_path + QStringLiteral("/sparse.pem"));
    QVERIFY(sparse.open(QIODevice::WriteOnly) && sparse.resize(qint64(3) << 30));
    const int descriptor =
        open(native("not \xff utf8.pem").constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    QVERIFY(descriptor >= 0);
    close(descriptor);
    for (int i = 0; i < 2000; ++i)
        put(QStringLiteral("junk %1.pem").arg(i), QByteArray(100, char(i)));
    put(QStringLiteral("zzz.pem"), pem("serial-one.der"));
    TrivexTest::LoopMeter meter;
    meter.start();
    QTRY_COMPARE(m_store->entryList().size(), 1);
    QVERIFY2(meter.longest() < TrivexTest::LoopMeter::Unnoticed,
             qPrintable(QString::number(meter.longest())));
    QVERIFY(m_store->entryList().value(0).id().startsWith(QLatin1String("zzz.pem#")));
    socket.close();
    // Those that Qt does not see as files, or can't name.
    for (const char *name :
         {"pipe.pem", "circle.pem", "to-pipe.pem", "zero.pem", "nowhere.pem", "not \xff utf8.pem"})
        QCOMPARE(unlink(native(name).constData()), 0);
    QVERIFY(directory.rmdir(QStringLiteral("directory.crt")));
}

void TestUserStore::readsFilesWithSeveral()
{
    put(QStringLiteral("several.pem"),
        "comment\n" + pem("ec-256.der") + Corpus::read(QStringLiteral("ec-256.key"))
            + pem("ec-384.der") + pem("ec-256.der"));
    QTRY_COMPARE(names(),
                 QStringList({QStringLiteral("Curve P-256"), QStringLiteral("Curve P-384")}));
    QVERIFY(m_store->entryList().at(0).id() != m_store->entryList().at(1).id());
}

void TestUserStore::writesAndRemoves()
{
    QSignalSpy written(m_store.get(), &QCA::KeyStore::entryWritten);
    QSignalSpy removed(m_store.get(), &QCA::KeyStore::entryRemoved);
    const QCA::Certificate certificate = Corpus::certificate(QStringLiteral("identifiers.der"));
    m_store->writeEntry(certificate);
    QVERIFY(written.wait());
    const QString id = written.first().first().toString();
    QVERIFY(id.startsWith(QStringLiteral("Петров Пётр Петрович.pem#")));
    QTRY_COMPARE(m_store->entryList().size(), 1);
    QCOMPARE(m_store->entryList().first().id(), id);
    QCOMPARE(m_store->entryList().first().certificate(), certificate);
    QFile file(m_path + QStringLiteral("/Петров Пётр Петрович.pem"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), certificate.toPEM().toLatin1());
    // A second time it is the same entry, and no second file.
    m_store->writeEntry(certificate);
    QVERIFY(written.wait());
    QCOMPARE(written.last().first().toString(), id);
    QCOMPARE(QDir(m_path).entryList(QDir::Files).size(), 1);
    m_store->removeEntry(id);
    QVERIFY(removed.wait());
    QCOMPARE(removed.first().first().toBool(), true);
    QTRY_COMPARE(m_store->entryList().size(), 0);
    QVERIFY(!file.exists());
    m_store->removeEntry(id);
    QVERIFY(removed.wait());
    QCOMPARE(removed.last().first().toBool(), false);
}

void TestUserStore::removesOneOfSeveral_data()
{
    const QByteArray key = Corpus::read(QStringLiteral("ec-256.key"));
    const QByteArray one = pem("ec-256.der");
    const QByteArray other = pem("ec-384.der");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    const auto crlf = [](QByteArray text) { return text.replace("\n", "\r\n"); };
    QTest::newRow("the first") << "first\n" + one + key + other << "first\n" + key + other;
    QTest::newRow("twice") << one + key + one + other << key + other;
    QTest::newRow("lines of another system")
        << crlf("first\n" + one + key + other) << crlf("first\n" + key + other);
    QTest::newRow("without a last line's end") << other + one.trimmed() << other;
    QTest::newRow("text behind it") << one.trimmed() + "text\n" + other << "text\n" + other;
    QTest::newRow("an empty line behind it") << one + '\n' + other << '\n' + other;
}

/// The file is somebody's own: every octet stays that is not the certificate's.
void TestUserStore::removesOneOfSeveral()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    put(QStringLiteral("several.pem"), before);
    QTRY_COMPARE(m_store->entryList().size(), 2);
    QSignalSpy removed(m_store.get(), &QCA::KeyStore::entryRemoved);
    const QByteArray gone = pem("ec-256.der");
    const auto entries = m_store->entryList();
    const auto isGone = [&](const QCA::KeyStoreEntry &entry) {
        return entry.certificate().toPEM().toLatin1() == gone;
    };
    const auto found = std::find_if(entries.begin(), entries.end(), isGone);
    QVERIFY(found != entries.end());
    const QString kept = entries.at(found == entries.begin() ? 1 : 0).id();
    m_store->removeEntry(found->id());
    QVERIFY(removed.wait());
    QCOMPARE(removed.first().first().toBool(), true);
    QTRY_COMPARE(m_store->entryList().size(), 1);
    QCOMPARE(m_store->entryList().first().id(), kept);
    QFile file(m_path + QLatin1String("/several.pem"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), after);
}

/// A file goes with its last certificate, but not with a key in it that only others can read.
void TestUserStore::keepsWhatItCannotRead()
{
    const QByteArray unread = "-----BEGIN PRIVATE KEY-----\n?\n-----END PRIVATE KEY-----\n";
    put(QStringLiteral("odd.pem"), pem("ec-256.der") + unread);
    QTRY_COMPARE(m_store->entryList().size(), 1);
    QSignalSpy removed(m_store.get(), &QCA::KeyStore::entryRemoved);
    m_store->removeEntry(m_store->entryList().first().id());
    QVERIFY(removed.wait());
    QCOMPARE(removed.first().first().toBool(), true);
    QTRY_COMPARE(m_store->entryList().size(), 0);
    QFile file(m_path + QLatin1String("/odd.pem"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), unread);
}

/// Another program takes the name between the look and the writing.
void TestUserStore::leavesTheFilesOfOthers()
{
    const QCA::Certificate certificate = Corpus::certificate(QStringLiteral("ed25519.der"));
    const QString other = m_path + QStringLiteral("/Ed25519.pem");
    QSignalSpy written(m_store.get(), &QCA::KeyStore::entryWritten);
    takenName = QFile::encodeName(other);
    m_store->writeEntry(certificate);
    QTRY_COMPARE(written.size(), 1);
    QVERIFY(takenName.isEmpty());
    QFile file(other);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("somebody's"));
    QVERIFY(written.first().first().toString().startsWith(QLatin1String("Ed25519 (2).pem#")));
    QTRY_COMPARE(names(), QStringList(QStringLiteral("Ed25519")));
}

void TestUserStore::makesNamesSafe()
{
    QCA::KeyGenerator generator;
    const QCA::PrivateKey key = generator.createRSA(1024, 65537, Trivex::opensslProviderName());
    QSignalSpy written(m_store.get(), &QCA::KeyStore::entryWritten);
    const QList<QPair<QString, QString>> cases = {
        {QStringLiteral("../../escape"), QStringLiteral("_._.._escape.pem")},
        {QStringLiteral("a/b\\c\nd"), QStringLiteral("a_b_c_d.pem")},
        {QStringLiteral("a/b\\c\nd"), QStringLiteral("a_b_c_d (2).pem")},
        // 255 octets are the most, seven of them for the name of the unfinished file.
        {QString(300, QChar(0x42F)), QString(122, QChar(0x42F)) + QLatin1String(".pem")},
        {QString(300, QChar(0x42F)), QString(120, QChar(0x42F)) + QLatin1String(" (2).pem")},
        {QString(400000, QLatin1Char('w')), QString(244, QLatin1Char('w')) + QLatin1String(".pem")},
        {QStringLiteral("  "), QStringLiteral("certificate.pem")},
    };
    int serial = 1;
    for (const auto &[commonName, file] : cases) {
        QCA::CertificateOptions options;
        QCA::CertificateInfo info;
        info.insert(QCA::CommonName, commonName);
        options.setInfo(info);
        options.setSerialNumber(QCA::BigInteger(serial++));
        options.setValidityPeriod(QDateTime::currentDateTimeUtc(),
                                  QDateTime::currentDateTimeUtc().addDays(1));
        const int before = written.size();
        m_store->writeEntry(QCA::Certificate(options, key, Trivex::opensslProviderName()));
        QTRY_COMPARE(written.size(), before + 1);
        QVERIFY2(QFile::exists(m_path + QLatin1Char('/') + file), qPrintable(file));
    }
    QCOMPARE(QDir(m_path).entryList(QDir::Files).size(), cases.size());
}

void TestUserStore::refusesWhatItCannotDo()
{
    QSignalSpy written(m_store.get(), &QCA::KeyStore::entryWritten);
    QCA::ConvertResult result;
    const QCA::KeyBundle bundle = QCA::KeyBundle::fromFile(
        Corpus::path(QStringLiteral("bundle-aes.p12")), QCA::SecureArray("secret"), &result);
    m_store->writeEntry(bundle);
    QVERIFY(written.wait());
    QCOMPARE(written.first().first().toString(), QString());
    QSignalSpy removed(m_store.get(), &QCA::KeyStore::entryRemoved);
    for (const char *id : {"", "nothing", "../../etc/passwd#0123456789abcdef"}) {
        m_store->removeEntry(QString::fromLatin1(id));
        QVERIFY(removed.wait());
        QCOMPARE(removed.last().first().toBool(), false);
    }
}

void TestUserStore::survivesLossOfDirectory()
{
    put(QStringLiteral("a.pem"), pem("ec-384.der"));
    QTRY_COMPARE(m_store->entryList().size(), 1);
    QVERIFY(QDir(m_path).removeRecursively());
    QTRY_COMPARE(m_store->entryList().size(), 0);
    QVERIFY(QDir().mkpath(m_path));
    put(QStringLiteral("b.pem"), pem("ec-256.der"));
    QTRY_COMPARE(names(), QStringList(QStringLiteral("Curve P-256")));
    // What is written makes it anew, for its owner alone.
    QVERIFY(QDir(m_path).removeRecursively());
    QTRY_COMPARE(m_store->entryList().size(), 0);
    QSignalSpy written(m_store.get(), &QCA::KeyStore::entryWritten);
    m_store->writeEntry(Corpus::certificate(QStringLiteral("ed25519.der")));
    QTRY_COMPARE(written.size(), 1);
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFile::permissions(m_path) & others, QFile::Permissions());
}

void TestUserStore::restoresEntries()
{
    put(QStringLiteral("a.pem"), pem("identifiers.der"));
    QTRY_COMPARE(m_store->entryList().size(), 1);
    const QCA::KeyStoreEntry entry = m_store->entryList().first();
    const QString text = entry.toString();
    QVERIFY(QFile::remove(m_path + QLatin1String("/a.pem")));
    QTRY_COMPARE(m_store->entryList().size(), 0);
    const QCA::KeyStoreEntry restored = QCA::KeyStoreEntry::fromString(text);
    QVERIFY(!restored.isNull());
    QCOMPARE(restored.id(), entry.id());
    QCOMPARE(restored.name(), entry.name());
    QCOMPARE(restored.certificate(), entry.certificate());
    QVERIFY(QCA::KeyStoreEntry::fromString(text.left(40)).isNull());
}

/// A certificate that no other number gives.
QByteArray TestUserStore::numbered(int number)
{
    static const QByteArray der = Corpus::read(QStringLiteral("serial-sixteen.der"));
    static const int place = der.indexOf(QByteArray::fromHex("7f11223344"));
    QByteArray changed = der;
    changed[place + 8] = char(number);
    changed[place + 9] = char(number >> 8);
    return "-----BEGIN CERTIFICATE-----\n" + changed.toBase64() + "\n-----END CERTIFICATE-----\n";
}

void TestUserStore::takesManyWithoutStalling()
{
    constexpr int Count = 5000;
    for (int i = 0; i < Count; ++i)
        put(QStringLiteral("many-%1.pem").arg(i), numbered(i));
    // The event loop of this thread must go on while they load.
    TrivexTest::LoopMeter meter;
    QSignalSpy updated(m_store.get(), &QCA::KeyStore::updated);
    meter.start();
    QTRY_COMPARE(m_store->entryList().size(), Count);
    meter.stop();
    qInfo("longest pause %lld ms, %d announcements", meter.longest(), int(updated.size()));
    QVERIFY(updated.size() < 30);
    QVERIFY(meter.longest() <= TrivexTest::LoopMeter::Unnoticed);
}

/// Files come, change and go while the rest of the directory is still being read.
void TestUserStore::changesWhileItReads()
{
    cleanup(); // from what was there at first, too
    constexpr int Announced = 600; // are shown before all is read
    constexpr int Repeated = 10000; // take longer than a change is waited for
    QByteArray text;
    for (int i = 0; i < Announced; ++i)
        text += numbered(i);
    put(QStringLiteral("file-0.pem"), text);
    for (int file = 1; file < 8; ++file)
        put(QStringLiteral("file-%1.pem").arg(file), numbered(Announced + file).repeated(Repeated));
    QTRY_VERIFY(m_store->entryList().size() >= Announced);
    // One of which it has read, one that it has not; in front of all, and behind.
    QVERIFY(QFile::remove(m_path + QStringLiteral("/file-0.pem")));
    QVERIFY(QFile::remove(m_path + QStringLiteral("/file-6.pem")));
    put(QStringLiteral("file-1.pem"), pem("ec-256.der"));
    put(QStringLiteral("a.pem"), pem("ed25519.der"));
    put(QStringLiteral("z.pem"), pem("ec-384.der"));
    const QStringList expected{QStringLiteral("a"),      QStringLiteral("file-1"),
                               QStringLiteral("file-2"), QStringLiteral("file-3"),
                               QStringLiteral("file-4"), QStringLiteral("file-5"),
                               QStringLiteral("file-7"), QStringLiteral("z")};
    const auto listed = [this] {
        QStringList files;
        const auto entries = m_store->entryList();
        for (const QCA::KeyStoreEntry &entry : entries)
            files += entry.id().section(QLatin1Char('.'), 0, 0);
        return files;
    };
    QTRY_COMPARE(listed(), expected);
    QVERIFY(names().contains(QStringLiteral("Curve P-256")));
}

int main(int argc, char *argv[])
{
    Corpus::prepareEnvironment();
    QCoreApplication application(argc, argv);
    TestUserStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_userstore.moc"
