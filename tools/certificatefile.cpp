// SPDX-FileCopyrightText: 2026 The Trivex developers
// SPDX-License-Identifier: MIT
#include "tools/certificatefile.h"

#include "qca/adapter/keybundlefile.h"
#include "qca/base/infotypes.h"
#include "qca/base/plaintext.h"
#include "qca/base/providers.h"
#include "qca/base/regularfile.h"
#include "qca/base/securedtext.h"
#include "tools/files.h"

#include <QFileInfo>

namespace Trivex {

namespace {

CertificateFile::Kind pemKind(const QByteArray &bytes)
{
    static const struct {
        const char *mark;
        CertificateFile::Kind kind;
    } marks[] = {
        {"-----BEGIN CERTIFICATE-----", CertificateFile::CertificateKind},
        {"-----BEGIN X509 CERTIFICATE-----", CertificateFile::CertificateKind},
        {"-----BEGIN TRUSTED CERTIFICATE-----", CertificateFile::CertificateKind},
        {"-----BEGIN CERTIFICATE REQUEST-----", CertificateFile::RequestKind},
        {"-----BEGIN NEW CERTIFICATE REQUEST-----", CertificateFile::RequestKind},
        {"-----BEGIN PRIVATE KEY-----", CertificateFile::PrivateKeyKind},
        {"-----BEGIN ENCRYPTED PRIVATE KEY-----", CertificateFile::PrivateKeyKind},
        {"-----BEGIN RSA PRIVATE KEY-----", CertificateFile::PrivateKeyKind},
        {"-----BEGIN EC PRIVATE KEY-----", CertificateFile::PrivateKeyKind},
    };
    for (const auto &entry : marks) {
        if (bytes.contains(entry.mark))
            return entry.kind;
    }
    return CertificateFile::OtherKind;
}

/// PFX ::= SEQUENCE { version INTEGER (3), ... } (RFC 7292, section 4), in DER or BER.
bool looksLikeBundle(const QByteArray &bytes)
{
    if (bytes.size() < 8 || bytes.at(0) != 0x30)
        return false;
    const auto length = uchar(bytes.at(1));
    const int body = 2 + (length > 0x80 ? length - 0x80 : 0);
    return bytes.mid(body, 3) == QByteArray("\x02\x01\x03", 3);
}

CertificateFile::Kind derKind(const QByteArray &bytes)
{
    if (looksLikeBundle(bytes))
        return CertificateFile::BundleKind;
    if (bytes.isEmpty() || bytes.at(0) != 0x30)
        return CertificateFile::OtherKind;
    if (!QCA::Certificate::fromDER(bytes, nullptr, opensslProviderName()).isNull())
        return CertificateFile::CertificateKind;
    if (!QCA::CertificateRequest::fromDER(bytes, nullptr, opensslProviderName()).isNull())
        return CertificateFile::RequestKind;
    return CertificateFile::OtherKind;
}

QVariantMap preview(const QCA::Certificate &certificate)
{
    const QString name = plainText(infoValue(certificate.subjectInfo(), CommonNameInfo));
    const QString issuer = plainText(infoValue(certificate.issuerInfo(), CommonNameInfo));
    return {
        {QStringLiteral("name"), name},
        {QStringLiteral("issuer"), issuer},
        {QStringLiteral("initial"), name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper()},
        {QStringLiteral("from"), certificate.notValidBefore()},
        {QStringLiteral("until"), certificate.notValidAfter()}};
}

QString bundleProblem(QCA::ConvertResult result)
{
    switch (result) {
    case QCA::ErrorPassphrase:
        //% "The password is not right. Check the keyboard layout and type it again."
        return qtTrId("trivex-app-bundle-password");
    case QCA::ErrorFile:
        //% "The file could not be read. Check the disk that it is on, or choose another file."
        return qtTrId("trivex-app-read-failed");
    default:
        //% "This bundle can't be read: it is damaged or uses an encryption that this computer does
        //% not know. A wrong password is not the reason. Ask for it to be exported again."
        return qtTrId("trivex-app-bundle-decode");
    }
}

} // namespace

CertificateFile::CertificateFile(QObject *parent)
    : QObject(parent)
{
}

CertificateFile::~CertificateFile() = default;

QString CertificateFile::path() const
{
    return m_path;
}

void CertificateFile::setPath(const QString &path)
{
    if (m_path == path)
        return;
    m_path = path;
    clear();
    if (!path.isEmpty())
        read();
    Q_EMIT pathChanged();
    Q_EMIT contentChanged();
}

int CertificateFile::kind() const
{
    return m_kind;
}

QString CertificateFile::problem() const
{
    return m_problem;
}

bool CertificateFile::isUnlocked() const
{
    return m_unlocked;
}

bool CertificateFile::isUnlocking() const
{
    return m_unlocking;
}

QVariantList CertificateFile::certificates() const
{
    return m_certificates;
}

QString CertificateFile::pemPath() const
{
    return m_pemPath;
}

void CertificateFile::clear()
{
    ++m_serial;
    m_kind = None;
    m_problem.clear();
    m_unlocked = false;
    m_unlocking = false;
    m_certificates.clear();
    m_pemPath.clear();
    m_copies.reset();
}

void CertificateFile::read()
{
    FileProblem problem = FileProblem::None;
    const auto contents = readRegularFile(m_path, &problem);
    // More than any certificate, bundle or request needs is something else.
    if (problem == FileProblem::TooLarge) {
        m_kind = OtherKind;
        return;
    }
    if (!contents || contents->isEmpty()) {
        m_kind = Unreadable;
        m_problem = Files().whyNotRead(m_path);
        return;
    }
    const QByteArray &bytes = *contents;
    m_kind = pemKind(bytes);
    if (m_kind == OtherKind)
        m_kind = derKind(bytes);
    if (m_kind == CertificateKind)
        readCertificates(bytes);
}

void CertificateFile::readCertificates(const QByteArray &bytes)
{
    const bool pem = bytes.contains("-----BEGIN ");
    const QCA::Certificate first = pem
        ? QCA::Certificate::fromPEM(QString::fromLatin1(bytes), nullptr, opensslProviderName())
        : QCA::Certificate::fromDER(bytes, nullptr, opensslProviderName());
    if (first.isNull()) {
        m_kind = Unreadable;
        //% "The certificate in this file is damaged. Ask for it to be sent again."
        m_problem = qtTrId("trivex-app-read-damaged");
        return;
    }
    m_certificates = {preview(first)};
    m_pemPath = m_path;
    if (pem)
        return;
    m_copies = std::make_unique<QTemporaryDir>();
    m_pemPath = m_copies->filePath(QFileInfo(m_path).fileName());
    if (!writeFile(m_pemPath, first.toPEM().toUtf8()))
        m_pemPath.clear();
}

void CertificateFile::unlock(const QString &password)
{
    if (m_kind != BundleKind)
        return;
    // A later try overtakes one that still runs; that one's answer is not waited for.
    ++m_serial;
    m_unlocking = true;
    m_problem.clear();
    const int serial = m_serial;
    openKeyBundle(m_path, securedText(password.toUtf8()), this,
                  [this, serial](const LoadedBundle &loaded) {
                      opened(serial, loaded.bundle, loaded.result);
                  });
    Q_EMIT contentChanged();
}

void CertificateFile::opened(int serial, const QCA::KeyBundle &bundle, QCA::ConvertResult result)
{
    if (serial != m_serial)
        return;
    m_unlocking = false;
    m_unlocked = !bundle.isNull();
    m_certificates.clear();
    if (m_unlocked) {
        const QCA::CertificateChain chain = bundle.certificateChain();
        for (const QCA::Certificate &certificate : chain)
            m_certificates += preview(certificate);
    } else {
        m_problem = bundleProblem(result);
    }
    Q_EMIT contentChanged();
}

} // namespace Trivex
