// SPDX-FileCopyrightText: 2026 The Trivex developers
// SPDX-License-Identifier: MIT

// Private keys in every way that openssl encrypts them, and in PEM as editors leave it.
#include "qca/base/providers.h"
#include "qca/keys/keys.h"
#include "tests/x509/builtcertificate.h"
#include "tests/x509/corpus.h"

#include <QtTest>

using namespace Trivex;
using namespace TrivexTest;

namespace {

QCA::PrivateKey decoded(const QByteArray &pem, const QByteArray &password,
                        QCA::ConvertResult *result)
{
    *result = QCA::ErrorFile;
    return QCA::PrivateKey::fromPEM(QString::fromUtf8(pem), QCA::SecureArray(password), result,
                                    opensslProviderName());
}

QStringList words(const char *text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '));
}

QByteArray keyWith(const char *arguments)
{
    return Corpus::openssl(
        words(arguments)
        + QStringList{QStringLiteral("-in"), Corpus::path(QStringLiteral("rsa.key"))});
}

/// An EncryptedPrivateKeyInfo by that algorithm, of octets that are none.
QByteArray encryptedBy(const QByteArray &algorithm)
{
    const QByteArray der = derElement(0x30, algorithm + derElement(0x04, QByteArray(64, 'x')));
    return "-----BEGIN ENCRYPTED PRIVATE KEY-----\n" + der.toBase64()
        + "\n-----END ENCRYPTED PRIVATE KEY-----\n";
}

} // namespace

class TestEncryptedKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reads_data();
    void reads();
    void unknownAlgorithms_data();
    void unknownAlgorithms();
    void text_data();
    void text();

private:
    QCA::Initializer m_initializer;
};

void TestEncryptedKeys::reads_data()
{
    QTest::addColumn<QByteArray>("arguments");
    const QByteArray modern = "pkcs8 -topk8 -passout pass:secret ";
    const QByteArray legacy = modern + "-provider default -provider legacy ";
    for (const char *prf : {"hmacWithSHA1", "hmacWithSHA224", "hmacWithSHA256", "hmacWithSHA384",
                            "hmacWithSHA512", "hmacWithSHA512-224", "hmacWithSHA512-256"})
        QTest::newRow(prf) << modern + "-v2 aes-128-cbc -v2prf " + prf;
    for (const char *cipher : {"aes-192-cbc", "aes-256-cbc", "des3", "camellia-256-cbc"})
        QTest::newRow(cipher) << modern + "-v2 " + cipher;
    for (const char *cipher : {"des", "rc2", "bf"})
        QTest::newRow(cipher) << legacy + "-v2 " + cipher + " -v2prf hmacWithSHA1";
    for (const char *scheme :
         {"PBE-MD5-DES", "PBE-SHA1-DES", "PBE-SHA1-RC4-128", "PBE-SHA1-RC4-40", "PBE-SHA1-3DES",
          "PBE-SHA1-2DES", "PBE-SHA1-RC2-128", "PBE-SHA1-RC2-40", "PBE-MD5-RC2-64"})
        QTest::newRow(scheme) << legacy + "-v1 " + scheme;
    QTest::newRow("scrypt") << modern + "-scrypt";
    const QByteArray traditional =
        "rsa -traditional -passout pass:secret -provider default -provider legacy -";
    for (const char *cipher : {"aes128", "aes256", "des3", "des", "camellia128", "aria192", "seed"})
        QTest::newRow(QByteArray("traditional " + QByteArray(cipher)).constData())
            << traditional + cipher;
}

void TestEncryptedKeys::reads()
{
    QFETCH(QByteArray, arguments);
    const QByteArray pem = keyWith(arguments.constData());
    if (pem.isEmpty())
        QSKIP("this libcrypto does not have it");
    QCA::ConvertResult result;
    const QCA::PrivateKey key = decoded(pem, "secret", &result);
    QCOMPARE(result, QCA::ConvertGood);
    QCOMPARE(keyType(key), int(RsaKey));
    decoded(pem, "", &result);
    QCOMPARE(result, QCA::ErrorPassphrase);
    // One of 256 wrong keys gives a padding that looks right, and no key behind it.
    int refused = 0;
    for (const char *wrong : {"Secret", "secret ", "wrong", "пароль"}) {
        QVERIFY(decoded(pem, wrong, &result).isNull());
        refused += result == QCA::ErrorPassphrase;
    }
    QVERIFY2(refused >= 3, qPrintable(QString::number(refused)));
}

void TestEncryptedKeys::unknownAlgorithms_data()
{
    QTest::addColumn<QByteArray>("algorithm");
    const auto oid = [](const char *digits) { return oidElement(hex(digits)); };
    const QByteArray salt = derElement(0x04, "saltsalt") + derElement(0x02, "\x10");
    const auto pbes2 = [&](const QByteArray &function, const QByteArray &cipher) -> QByteArray {
        return derElement(
            0x30,
            oid("2a864886f70d01050d")
                + derElement(0x30, derElement(0x30, function) + derElement(0x30, cipher)));
    };
    const QByteArray pbkdf2 = oid("2a864886f70d01050c");
    const QByteArray aes = oid("60864801650304012a") + derElement(0x04, QByteArray(16, 'i'));
    QTest::newRow("none") << derElement(0x30, oid("2a0304"));
    QTest::newRow("cipher") << pbes2(pbkdf2 + derElement(0x30, salt), oid("2a0304"));
    QTest::newRow("function") << pbes2(oid("2a0304") + derElement(0x30, salt), aes);
    QTest::newRow("pseudo-random function")
        << pbes2(pbkdf2 + derElement(0x30, salt + derElement(0x30, oid("2a0304"))), aes);
    QTest::newRow("parameters") << pbes2(pbkdf2 + derElement(0x05, ""), aes);
}

// No password opens what nobody can decrypt.
void TestEncryptedKeys::unknownAlgorithms()
{
    QFETCH(QByteArray, algorithm);
    QCA::ConvertResult result;
    QVERIFY(decoded(encryptedBy(algorithm), "secret", &result).isNull());
    QCOMPARE(result, QCA::ErrorDecode);
}

void TestEncryptedKeys::text_data()
{
    QTest::addColumn<QByteArray>("prefix");
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::addColumn<QByteArray>("suffix");
    const auto row = [](const char *name, const char *prefix, const char *lineEnd,
                        const char *suffix) {
        QTest::newRow(name) << QByteArray(prefix) << QByteArray(lineEnd) << QByteArray(suffix);
    };
    row("plain", "", "\n", "");
    row("Windows", "", "\r\n", "");
    row("old Mac", "", "\r", "");
    row("blanks at the end", "", " \t\n", "");
    row("mark of byte order", "\xef\xbb\xbf", "\n", "");
    row("blanks before", "  \t", "\n", "");
    row("text around", "Bag Attributes\n    friendlyName: -----\nKey: ", "\n", "more text");
    row("a certificate before", "-----BEGIN CERTIFICATE-----\nMAA=\n-----END CERTIFICATE-----\n",
        "\n", "");
    row("blocks without end", "-----BEGIN A-----\n-----BEGIN PRIVATE KEY-----\n", "\n", "");
}

void TestEncryptedKeys::text()
{
    QFETCH(QByteArray, prefix);
    QFETCH(QByteArray, lineEnd);
    QFETCH(QByteArray, suffix);
    for (const char *arguments :
         {"pkcs8 -topk8 -nocrypt", "rsa -traditional", "pkcs8 -topk8 -passout pass:secret",
          "rsa -traditional -aes128 -passout pass:secret"}) {
        QByteArray pem = keyWith(arguments).trimmed();
        QVERIFY(!pem.isEmpty());
        pem.replace(QByteArray("\n"), lineEnd);
        QCA::ConvertResult result;
        const QCA::PrivateKey key = decoded(prefix + pem + suffix, "secret", &result);
        QVERIFY2(result == QCA::ConvertGood, arguments);
        QCOMPARE(keyType(key), int(RsaKey));
    }
}

int main(int argc, char *argv[])
{
    Corpus::prepareEnvironment();
    QCoreApplication application(argc, argv);
    TestEncryptedKeys test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_encryptedkeys.moc"
