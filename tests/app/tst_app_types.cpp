// SPDX-FileCopyrightText: 2026 The Trivex developers
// SPDX-License-Identifier: MIT
#include "app/singleinstance.h"
#include "qca/base/certificaterows.h"
#include "qca/base/savedrequest.h"
#include "qca/x509/infotypes.h"
#include "tools/certificatedetails.h"
#include "tools/certificatefile.h"
#include "tools/checkdigits.h"
#include "tools/files.h"
#include "tools/requestsubject.h"
#include "tools/requestwatcher.h"
#include "tools/sectionedmodel.h"
#include "tools/texts.h"
#include "tools/tokenerrors.h"
#include "tools/validity.h"

#include <QAbstractItemModelTester>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QtTest>

using namespace Trivex;

namespace {

/// Stands for a certificate: the types see one only through its properties.
class FakeCertificate : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString commonName MEMBER name CONSTANT)
    Q_PROPERTY(QString issuer MEMBER issuer CONSTANT)
    Q_PROPERTY(QString subjectInn MEMBER inn CONSTANT)
    Q_PROPERTY(QString serialNumber MEMBER serial CONSTANT)
    Q_PROPERTY(QString fileName MEMBER file CONSTANT)
    Q_PROPERTY(QDateTime notValidBefore MEMBER from CONSTANT)
    Q_PROPERTY(QDateTime notValidAfter MEMBER until CONSTANT)
public:
    QString name, issuer, inn, serial, file;
    QDateTime from, until;
};

enum FakeRole { NameRole = Qt::UserRole + 1, CertificateRole, IssuerRole, TypeRole };

/// A saved request whose file is where the test says.
class FakeRequest : public FakeCertificate, public SavedRequest {
    Q_OBJECT
    Q_INTERFACES(Trivex::SavedRequest)
public:
    QString requestFile() const override { return path; }
    QByteArray requestKeyInfo() const override { return {}; }
    RequestedFields requestedFields() const override { return fields; }
    void setRequestedFields(const RequestedFields &changed) override { fields = changed; }
    void restoreRequestedFields() override { }
    EditLoss editLoss() const override { return EditLoss::None; }
    bool hasRequestKey() const override { return false; }

    QString path;
    RequestedFields fields;
};

/// A source with roles named as those of a key store model, and no entries behind them.
class FakeSource : public QStandardItemModel {
    Q_OBJECT
public:
    FakeSource()
    {
        setItemRoleNames({{NameRole, "name"},
                          {CertificateRole, "certificate"},
                          {IssuerRole, "issuer"},
                          {TypeRole, "type"}});
    }
    FakeCertificate *add(const QString &name, const QString &inn = {})
    {
        return add(new FakeCertificate, name, inn);
    }
    FakeCertificate *add(FakeCertificate *certificate, const QString &name, const QString &inn)
    {
        certificate->setParent(this);
        certificate->name = name;
        certificate->inn = inn;
        certificate->file = name + QStringLiteral(".csr");
        certificate->from = QDateTime::currentDateTimeUtc().addDays(-1);
        certificate->until = certificate->from.addDays(365);
        auto *item = new QStandardItem;
        item->setData(name, NameRole);
        item->setData(QVariant::fromValue<QObject *>(certificate), CertificateRole);
        appendRow(item);
        return certificate;
    }
};

QStringList names(const QAbstractItemModel &model)
{
    QStringList result;
    for (int i = 0; i < model.rowCount(); ++i)
        result += model.index(i, 0).data(NameRole).toString();
    return result;
}

} // namespace

class TestAppTypes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void checkDigits_data();
    void checkDigits();
    void validityByDates();
    void entriesHaveTheirTexts();
    void namesBetweenMarks_data();
    void namesBetweenMarks();
    void sectionedFollowsItsFilter();
    void sectionedDropsRowsAtOnce();
    void sectionedTellsBigChangesOnce();
    void detailsGroupAndFlag();
    void arrivalIsToldFromDeletion();
    void requestOnItsWayHasNotArrived();
    void shownValueIsReplaced();
    void filesByContent_data();
    void filesByContent();
    void hexIsPlain();
    void hitsAreMarkedAndEscaped();
    void namesOfStrangersAreOnePlainLine();
    void reportHasNoTokenSerial();
    void filesGoToTheFirstInstance();
    void longMessagesAreLeftUnread_data();
    void longMessagesAreLeftUnread();

private:
    QCA::Initializer m_initializer;
};

void TestAppTypes::initTestCase()
{
    QLocale::setDefault(QLocale::c());
}

void TestAppTypes::checkDigits_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    // Published examples: the tax service's own numbers and the pension fund's.
    QTest::newRow("inn 10") << int(CheckDigits::Inn) << "7707083893" << int(CheckDigits::Good);
    QTest::newRow("inn 12") << int(CheckDigits::Inn) << "500100732259" << int(CheckDigits::Good);
    QTest::newRow("inn 12 of a company")
        << int(CheckDigits::Inn) << "007707083893" << int(CheckDigits::Good);
    QTest::newRow("inn wrong") << int(CheckDigits::Inn) << "7707083894"
                               << int(CheckDigits::WrongDigits);
    QTest::newRow("inn 12 wrong last")
        << int(CheckDigits::Inn) << "500100732258" << int(CheckDigits::WrongDigits);
    QTest::newRow("inn 12 wrong second last")
        << int(CheckDigits::Inn) << "500100732269" << int(CheckDigits::WrongDigits);
    QTest::newRow("inn 11") << int(CheckDigits::Inn) << "77070838931"
                            << int(CheckDigits::WrongLength);
    QTest::newRow("innle 12") << int(CheckDigits::Innle) << "500100732259"
                              << int(CheckDigits::WrongLength);
    QTest::newRow("ogrn") << int(CheckDigits::Ogrn) << "1027700132195" << int(CheckDigits::Good);
    QTest::newRow("ogrn wrong") << int(CheckDigits::Ogrn) << "1027700132196"
                                << int(CheckDigits::WrongDigits);
    QTest::newRow("ogrnip") << int(CheckDigits::Ogrnip) << "304500116000157"
                            << int(CheckDigits::Good);
    QTest::newRow("ogrnip wrong") << int(CheckDigits::Ogrnip) << "304500116000158"
                                  << int(CheckDigits::WrongDigits);
    QTest::newRow("snils") << int(CheckDigits::Snils) << "112-233-445 95" << int(CheckDigits::Good);
    QTest::newRow("snils sum 100")
        << int(CheckDigits::Snils) << "08765430300" << int(CheckDigits::Good);
    QTest::newRow("snils wrong") << int(CheckDigits::Snils) << "112-233-445 96"
                                 << int(CheckDigits::WrongDigits);
    QTest::newRow("letters") << int(CheckDigits::Inn) << "77O7083893"
                             << int(CheckDigits::NotDigits);
    QTest::newRow("empty") << int(CheckDigits::Inn) << "" << int(CheckDigits::Empty);
}

void TestAppTypes::checkDigits()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(int, result);
    QCOMPARE(CheckDigits::check(kind, text), result);
    QCOMPARE(CheckDigits::explain(kind, text).isEmpty(),
             result == CheckDigits::Good || result == CheckDigits::Empty);
}

void TestAppTypes::validityByDates()
{
    const QDateTime now(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC);
    const QDateTime past = now.addDays(-100);
    QCOMPARE(Validity::stateAt(past, now.addDays(100), now), Validity::Valid);
    QCOMPARE(Validity::stateAt(past, now.addDays(29), now), Validity::Expiring);
    QCOMPARE(Validity::stateAt(past, now.addSecs(-1), now), Validity::Expired);
    QCOMPARE(Validity::stateAt(now.addDays(1), now.addDays(100), now), Validity::NotYet);
    QCOMPARE(Validity::stateAt({}, {}, now), Validity::Unknown);
}

void TestAppTypes::namesBetweenMarks_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("text");
    const auto add = [](const char *row, const char *message, const QStringList &values,
                        const char *text) {
        QTest::newRow(row) << QString::fromUtf8(message) << values << QString::fromUtf8(text);
    };
    const QString russian = QStringLiteral("АО «Пример»");
    const QString english = QStringLiteral("the “Example” company");
    add("Russian", "Токен «%1» готов", {russian}, "Токен «АО „Пример“» готов");
    add("English", "“%1” is ready", {english}, "“the ‘Example’ company” is ready");
    add("of another language", "“%1” is ready", {russian}, "“АО «Пример»” is ready");
    add("without marks around", "Токен: %1", {russian}, "Токен: АО «Пример»");
    add("behind the marks", "«%1», %2", {russian, russian}, "«АО „Пример“», АО «Пример»");
    add("twice", "%2: «%1»", {QStringLiteral("a"), QStringLiteral("%1")}, "%1: «a»");
    add("not asked for", "«%1» 5 %", {QStringLiteral("$&"), russian}, "«$&» 5 %");
    add("without a value", "«%1» %2", {QStringLiteral("a")}, "«a» %2");
}

/// A name's own marks are inner ones there, and nothing in it is taken for a place.
void TestAppTypes::namesBetweenMarks()
{
    QFETCH(QString, message);
    QFETCH(QStringList, values);
    QFETCH(QString, text);
    QCOMPARE(Texts::put(message, values), text);
}

void TestAppTypes::entriesHaveTheirTexts()
{
    FakeSource source;
    EntryModel entries;
    QAbstractItemModelTester tester(&entries,
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    entries.setSourceModel(&source);
    FakeCertificate *certificate =
        source.add(QStringLiteral("«Иванова» Мария"), QStringLiteral("500100732259"));
    certificate->serial = QStringLiteral("01:9A");
    const QModelIndex index = entries.index(0, 0);
    QCOMPARE(index.data(EntryModel::InitialRole).toString(), QStringLiteral("И"));
    QCOMPARE(index.data(EntryModel::ValidityRole).toInt(), int(Validity::Valid));
    const QString haystack = index.data(EntryModel::HaystackRole).toString();
    QVERIFY(haystack.contains(QStringLiteral("500100732259")));
    QVERIFY(haystack.contains(QStringLiteral("иванова")));
    QVERIFY(haystack.contains(QStringLiteral("01:9a")));
    QVERIFY(haystack.contains(QStringLiteral("019a")));
    QCOMPARE(entries.rowOfCertificate(certificate), 0);
    QCOMPARE(entries.rowOfCertificate(this), -1);
}

void TestAppTypes::sectionedFollowsItsFilter()
{
    FakeSource source;
    EntryModel entries;
    entries.setSourceModel(&source);
    QSortFilterProxyModel filter;
    filter.setSourceModel(&entries);
    filter.setFilterRole(NameRole);
    filter.setSortRole(NameRole);
    filter.sort(0);
    SectionedModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setEntries(&entries);
    model.setFilter(&filter);
    for (const char *name : {"delta", "alpha", "charlie", "bravo"})
        source.add(QLatin1String(name));
    const auto is = [&](const QStringList &expected) { return names(model) == expected; };
    QTRY_VERIFY(is({QStringLiteral("alpha"), QStringLiteral("bravo"), QStringLiteral("charlie"),
                    QStringLiteral("delta")}));
    filter.setFilterFixedString(QStringLiteral("l"));
    QTRY_VERIFY(is({QStringLiteral("alpha"), QStringLiteral("charlie"), QStringLiteral("delta")}));
    source.removeRow(0);
    QTRY_VERIFY(is({QStringLiteral("alpha"), QStringLiteral("charlie")}));
    filter.setFilterFixedString(QString());
    model.setFilter(nullptr);
    QTRY_VERIFY(is({QStringLiteral("alpha"), QStringLiteral("charlie"), QStringLiteral("bravo")}));
    model.setPattern(QStringLiteral("BRA"));
    QTRY_VERIFY(is({QStringLiteral("bravo")}));
}

void TestAppTypes::sectionedDropsRowsAtOnce()
{
    FakeSource source;
    EntryModel entries;
    entries.setSourceModel(&source);
    SectionedModel model;
    model.setEntries(&entries);
    for (int i = 0; i < 20; ++i)
        source.add(QString::number(i));
    QTRY_COMPARE(model.count(), 20);
    // No event loop turns between: a view must never reach a row whose objects are gone.
    source.removeRows(5, 10);
    QCOMPARE(model.count(), 10);
    QCOMPARE(names(model).at(5), QStringLiteral("15"));
}

void TestAppTypes::sectionedTellsBigChangesOnce()
{
    FakeSource source;
    EntryModel entries;
    entries.setSourceModel(&source);
    QSortFilterProxyModel filter;
    filter.setSourceModel(&entries);
    filter.setFilterRole(NameRole);
    SectionedModel model;
    model.setEntries(&entries);
    model.setFilter(&filter);
    for (int i = 0; i < 1000; ++i)
        source.add(QString::number(i));
    QTRY_COMPARE(model.count(), 1000);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
    filter.setFilterFixedString(QStringLiteral("7"));
    QTRY_COMPARE(model.count(), 271);
    QCOMPARE(resets.count() + removals.count(), 1);
}

void TestAppTypes::detailsGroupAndFlag()
{
    enum { Label = Qt::UserRole + 7, Value, Section };
    QStandardItemModel info;
    info.setItemRoleNames({{Label, "label"}, {Value, "value"}, {Section, "section"}});
    for (int i = 0; i <= int(CertificateRow::PrivateKeyManufacturer); ++i) {
        const auto row = CertificateRow(i);
        auto *item = new QStandardItem;
        item->setData(QStringLiteral("label %1").arg(i), Label);
        item->setData(row == CertificateRow::Inn         ? QStringLiteral("7707083894")
                          : row == CertificateRow::Email ? QString()
                                                         : QString::number(i),
                      Value);
        item->setData(row < CertificateRow::SubjectName     ? QString()
                          : row < CertificateRow::ValidFrom ? QStringLiteral("A")
                                                            : QStringLiteral("B"),
                      Section);
        info.appendRow(item);
    }
    FakeCertificate certificate;
    certificate.until = QDateTime(QDate(2027, 3, 14), QTime(1, 2), Qt::LocalTime);
    CertificateDetails details;
    details.setCertificate(&certificate);
    details.setInfo(&info);
    const QVariantList groups = details.groups();
    QCOMPARE(groups.size(), 3);
    const QVariantList general = groups.at(0).toMap().value(QStringLiteral("rows")).toList();
    QCOMPARE(general.size(), 3);
    QVERIFY(general.at(1).toMap().value(QStringLiteral("fixed")).toBool());
    const QVariantList subject = groups.at(1).toMap().value(QStringLiteral("rows")).toList();
    QCOMPARE(subject.size(), 13); // fourteen rows, one of them empty
    QVERIFY(!subject.at(7).toMap().value(QStringLiteral("flag")).toString().isEmpty());
    QVERIFY(subject.at(0).toMap().value(QStringLiteral("flag")).toString().isEmpty());
    QVERIFY(details.text().contains(QLocale().toString(certificate.until, QLocale::ShortFormat)));
}

void TestAppTypes::arrivalIsToldFromDeletion()
{
    FakeSource source;
    for (const char *name : {"one", "two", "three"})
        source.add(QLatin1String(name));
    RequestWatcher watcher;
    QSignalSpy arrived(&watcher, &RequestWatcher::arrived);
    watcher.setRequests(&source);
    watcher.noteDeleted(QStringLiteral("one.csr"));
    source.removeRow(0);
    // That nothing is told takes three times as long as something would.
    QVERIFY(!arrived.wait(150));
    source.removeRow(1); // gone, but no key bundle has come
    QVERIFY(!arrived.wait(150));
    watcher.noteKeyBundle();
    source.removeRow(0);
    QTRY_COMPARE(arrived.count(), 1);
    QCOMPARE(arrived.first().first().toString(), QStringLiteral("two"));
}

void TestAppTypes::requestOnItsWayHasNotArrived()
{
    QTemporaryFile file;
    QVERIFY(file.open());
    const auto request = [&] {
        auto *made = new FakeRequest;
        made->path = file.fileName();
        return made;
    };
    FakeSource source;
    source.add(request(), QStringLiteral("one"), {});
    RequestWatcher watcher;
    QSignalSpy arrived(&watcher, &RequestWatcher::arrived);
    watcher.setRequests(&source);
    watcher.noteKeyBundle();
    // The list is made anew, and this row is long in coming.
    source.removeRow(0);
    QTest::qWait(150); // nothing must be told in this time
    QCOMPARE(arrived.count(), 0);
    source.add(request(), QStringLiteral("one"), {});
    QTest::qWait(150); // nor in this
    QCOMPARE(arrived.count(), 0);
    QVERIFY(file.remove());
    source.removeRow(0);
    QTRY_COMPARE(arrived.count(), 1);
}

/// The other values are told as kept, so they are.
void TestAppTypes::shownValueIsReplaced()
{
    const QCA::CertificateInfoType unit = infoType(OrganizationalUnitInfo);
    FakeRequest request;
    request.fields.info.insert(unit, QStringLiteral("North"));
    request.fields.info.insert(unit, QStringLiteral("South"));
    request.fields.info.insert(infoType(EmailInfo), QStringLiteral("a@example.org"));
    const RequestSubject subject;
    QCOMPARE(subject.value(&request, OrganizationalUnitInfo), QStringLiteral("South"));
    QCOMPARE(subject.others(&request, {OrganizationalUnitInfo, EmailInfo}),
             QStringList{QStringLiteral("North")});
    QVERIFY(subject.replace(&request, OrganizationalUnitInfo, QStringLiteral("East")));
    QCOMPARE(request.fields.info.values(unit),
             (QStringList{QStringLiteral("East"), QStringLiteral("North")}));
    QVERIFY(subject.replace(&request, OrganizationalUnitInfo, QString()));
    QCOMPARE(request.fields.info.values(unit), QStringList{QStringLiteral("North")});
    QVERIFY(subject.replace(&request, EmailInfo, QStringLiteral("b@example.org")));
    QCOMPARE(request.fields.info.values(infoType(EmailInfo)),
             QStringList{QStringLiteral("b@example.org")});
    QVERIFY(subject.replace(&request, LocalityInfo, QStringLiteral("Moscow")));
    QCOMPARE(request.fields.info.size(), 3);
}

void TestAppTypes::filesByContent_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<int>("kind");
    QTest::newRow("request that is cut off")
        << QByteArray("-----BEGIN CERTIFICATE REQUEST-----\nMIIB\n")
        << int(CertificateFile::Unreadable);
    QTest::newRow("key, protected")
        << QByteArray("-----BEGIN RSA PRIVATE KEY-----\nProc-Type: 4,ENCRYPTED\n"
                      "DEK-Info: AES-128-CBC,00\n\nMIIB\n-----END RSA PRIVATE KEY-----\n")
        << int(CertificateFile::PrivateKeyKind);
    QTest::newRow("bundle, long length")
        << QByteArray::fromHex("30820a0002010330820900") << int(CertificateFile::BundleKind);
    QTest::newRow("bundle, indefinite length")
        << QByteArray::fromHex("30800201033080060900") << int(CertificateFile::BundleKind);
    QTest::newRow("text") << QByteArray("hello\n") << int(CertificateFile::OtherKind);
    QTest::newRow("empty") << QByteArray() << int(CertificateFile::Unreadable);
    QTest::newRow("damaged certificate")
        << QByteArray("-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n")
        << int(CertificateFile::Unreadable);
}

void TestAppTypes::filesByContent()
{
    QFETCH(QByteArray, contents);
    QFETCH(int, kind);
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("picture.png"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
    file.close();
    CertificateFile probe;
    probe.setPath(path);
    QCOMPARE(probe.kind(), kind);
    QCOMPARE(probe.problem().isEmpty(), kind != CertificateFile::Unreadable);
}

void TestAppTypes::hexIsPlain()
{
    QCOMPARE(Texts::plainHex(QStringLiteral("01:4A:0F")), QStringLiteral("01:4A:0F"));
    QCOMPARE(Texts::plainHex(QStringLiteral("00:-3D:")), QStringLiteral("00:C3"));
    QCOMPARE(Texts::plainHex(QStringLiteral("-80:-1:")), QStringLiteral("80:FF"));
    // The module leaves a separator out where the length so far happens to fit.
    QCOMPARE(Texts::plainHex(QStringLiteral("-3E:3E-6D:63:70:")), QStringLiteral("C2:3E:93:63:70"));
    QCOMPARE(Texts::plainHex(QStringLiteral("5")), QStringLiteral("05"));
    QCOMPARE(Texts::plainHex(QStringLiteral("Иванов.key")), QStringLiteral("Иванов.key"));
    QCOMPARE(Texts::plainHex(QString()), QString());
}

void TestAppTypes::hitsAreMarkedAndEscaped()
{
    const Texts texts;
    QCOMPARE(texts.marked(QStringLiteral("a<b"), QString(), QStringLiteral("red")),
             QStringLiteral("a&lt;b"));
    QCOMPARE(
        texts.marked(QStringLiteral("Анна & анна"), QStringLiteral("АНН"), QStringLiteral("red")),
        QStringLiteral("<b><u><font color=\"red\">Анн</font></u></b>а &amp; "
                       "<b><u><font color=\"red\">анн</font></u></b>а"));
}

void TestAppTypes::namesOfStrangersAreOnePlainLine()
{
    const QString name = QString::fromUtf8("Анна\u202Etrc.\nB\u2066\x7f\u2028/c");
    const QString shown = QString::fromUtf8("Анна\uFFFDtrc.\uFFFDB\uFFFD\uFFFD\uFFFD/c");
    QCOMPARE(Texts().plain(name), shown);
    QCOMPARE(Texts().plain(shown), shown);
    // Where the module writes it: a file that is looked for under another name seems missing.
    QCOMPARE(Files().exportPath(QStringLiteral("/home"), name),
             QString::fromUtf8("/home/Анна_trc._B____c"));

    FakeSource source;
    source.add(name);
    EntryModel entries;
    entries.setSourceModel(&source);
    QCOMPARE(names(entries), QStringList(shown));

    QStandardItemModel info;
    info.setItemRoleNames({{Qt::UserRole, "value"}});
    auto *item = new QStandardItem;
    item->setData(name, Qt::UserRole);
    info.appendRow(item);
    CertificateDetails details;
    details.setInfo(&info);
    QVERIFY(details.text().contains(shown));
}

void TestAppTypes::reportHasNoTokenSerial()
{
    TokenErrors errors;
    TokenError error;
    error.kind = TokenError::WrongPin;
    error.function = QStringLiteral("C_Login");
    error.returnValue = 0xA0;
    error.returnName = QStringLiteral("CKR_PIN_INCORRECT");
    QSignalSpy failed(&errors, &TokenErrors::failed);
    QMetaObject::invokeMethod(&errors, "take", Q_ARG(Trivex::TokenError, error));
    QCOMPARE(failed.count(), 1);
    QVERIFY(errors.report().contains(QStringLiteral("C_Login")));
    QVERIFY(errors.report().contains(QStringLiteral("CKR_PIN_INCORRECT")));
    error.kind = TokenError::Cancelled;
    QMetaObject::invokeMethod(&errors, "take", Q_ARG(Trivex::TokenError, error));
    QCOMPARE(failed.count(), 1);
}

void TestAppTypes::filesGoToTheFirstInstance()
{
    const QString name = QStringLiteral("trivex-test-%1").arg(QCoreApplication::applicationPid());
    SingleInstance first(name);
    QSignalSpy started(&first, &SingleInstance::started);
    QVERIFY(!first.handOver({}));
    SingleInstance second(name);
    QVERIFY(second.handOver({QStringLiteral("/tmp/a.p12"), QStringLiteral("/tmp/б.pem")}));
    QTRY_COMPARE(started.count(), 1);
    QCOMPARE(started.first().first().toStringList(),
             QStringList({QStringLiteral("/tmp/a.p12"), QStringLiteral("/tmp/б.pem")}));
}

void TestAppTypes::longMessagesAreLeftUnread_data()
{
    constexpr int Bound = 1 << 20;
    constexpr int Around = 8; // the number of the texts, and the length of the only one
    QTest::addColumn<int>("letters");
    QTest::addColumn<bool>("isRead");
    QTest::newRow("to the bound") << (Bound - Around) / 2 << true;
    QTest::newRow("above it") << (Bound - Around) / 2 + 1 << false;
    QTest::newRow("far above it") << 2 * Bound << false;
}

// Another program may write there whatever it likes; the window comes to the front all the same.
void TestAppTypes::longMessagesAreLeftUnread()
{
    QFETCH(int, letters);
    QFETCH(bool, isRead);
    const QString name = QStringLiteral("trivex-long-%1").arg(QCoreApplication::applicationPid());
    SingleInstance first(name);
    QSignalSpy started(&first, &SingleInstance::started);
    QVERIFY(!first.handOver({}));
    const QStringList files = {QString(letters, QLatin1Char('x'))};
    QLocalSocket socket;
    socket.connectToServer(QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
                               .filePath(name + QStringLiteral(".socket")));
    QVERIFY(socket.waitForConnected());
    QDataStream stream(&socket);
    stream << files;
    socket.disconnectFromServer();
    QTRY_COMPARE(started.count(), 1);
    QVERIFY(started.first().first().toStringList() == (isRead ? files : QStringList()));
}

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.path()));
    QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QGuiApplication application(argc, argv);
    TestAppTypes test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_app_types.moc"
