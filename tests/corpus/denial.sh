#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Trivex developers
# SPDX-License-Identifier: MIT
#
# Read by make-corpus: small files that ask for a great amount of work. Each has to end in a clear
# error, or in a list, at once. What is merely large the tests make by themselves.
mkdir -p denial

# Thousands of blocks that begin and never end.
yes -- '-----BEGIN CERTIFICATE-----' | head -n 9000 > denial/begin.pem || true
# The same around a good certificate, which is there all the same.
{ cat denial/begin.pem "$work/ca.pem" denial/begin.pem; } > denial/begin-around.pem

# Names of different e-mail addresses: QCA looks for each among all others. 512 are few enough.
named() { # NAME COUNT
    local i
    defaults
    for ((i = 0; i < $2; ++i)); do
        printf '\x31\x18\x30\x16\x06\x09\x2a\x86\x48\x86\xf7\x0d\x01\x09\x01\x16\x09%05d@b.c' "$i"
    done | wrap 30 > "$work/subject"
    cp "$work/subject" "$work/issuer"
    certificate "denial/$1" self 0
    {
        octets 020100
        cat "$work/subject" "$work/rsa.spki"
        octets a000
    } | wrap 30 > "$work/tbs"
    openssl dgst -sha256 -sign rsa.key -out "$work/signature" "$work/tbs"
    { cat "$work/tbs"; algorithm; { octets 00; cat "$work/signature"; } | wrap 03; } | wrap 30 \
        > "$work/request"
    openssl req -inform DER -in "$work/request" -out "denial/$1.csr"
}
named email512 512
named email9000 9000
# They are for tests of their own.
grep -v '^denial/' certificates.txt > "$work/listed"
cp "$work/listed" certificates.txt

# Certificates that could all have issued each other: one name, one key.
knot() { # COUNT: a bundle with so many
    local i
    : > "$work/knot.pem"
    for ((i = 1; i <= $1; ++i)); do
        openssl req -new -x509 -key ec-256.key -subj /CN=Knot -days 3650 -set_serial "$i" \
            -config "$work/knot.cnf" >> "$work/knot.pem"
    done
    openssl pkcs12 -export -inkey ec-256.key -in "$work/knot.pem" -passout pass:password \
        -out "denial/knot$1.p12"
}
printf '[req]\ndistinguished_name = name\n[name]\n' > "$work/knot.cnf"
knot 60
knot 120

# Bundles that ask for more key derivation than anybody waits for.
endless=02047fffffff # an INTEGER
salt=04080102030405060708
data=1.2.840.113549.1.7.1
safes() { wrap 30 | wrap 04 | wrap a0 | { oid $data; cat; } | wrap 30; }
bundle_of() { # NAME [MAC-FILE]: standard input is the AuthenticatedSafe's ContentInfo
    { octets 020103; safes; [ -z "${2-}" ] || cat "$2"; } | wrap 30 > "denial/$1.p12"
}
plain_safe() { wrap 30 | wrap 04 | wrap a0 | { oid $data; cat; } | wrap 30; }
encrypted_safe() { # standard input is the AlgorithmIdentifier
    {
        octets 020100
        { oid $data; cat; head -c 64 /dev/zero | wrap 80; } | wrap 30
    } | wrap 30 | wrap a0 | { oid 1.2.840.113549.1.7.6; cat; } | wrap 30
}
shrouded_key() { # standard input is the AlgorithmIdentifier
    { cat; head -c 64 /dev/zero | wrap 04; } | wrap 30 | wrap a0 \
        | { oid 1.2.840.113549.1.12.10.1.2; cat; } | wrap 30
}
pbes2() { # standard input is the key derivation function
    {
        cat
        { oid 2.16.840.1.101.3.4.1.42; head -c 16 /dev/zero | wrap 04; } | wrap 30
    } | wrap 30 | { oid 1.2.840.113549.1.5.13; cat; } | wrap 30
}
pbkdf2() { octets "$salt$1" | wrap 30 | { oid 1.2.840.113549.1.5.12; cat; } | wrap 30; }
scrypt() { octets "$salt$1" | wrap 30 | { oid 1.3.6.1.4.1.11591.4.11; cat; } | wrap 30; }
pbe() { octets "$salt$1" | wrap 30 | { oid 1.2.840.113549.1.12.1.3; cat; } | wrap 30; }

{
    {
        { oid 2.16.840.1.101.3.4.2.1; octets 0500; } | wrap 30
        head -c 32 /dev/zero | wrap 04
    } | wrap 30
    octets "$salt$endless"
} | wrap 30 > "$work/mac"
pbkdf2 0201ff | pbes2 | shrouded_key | plain_safe | bundle_of mac "$work/mac"
pbkdf2 $endless | pbes2 | shrouded_key | plain_safe | bundle_of pbkdf2-key
pbkdf2 $endless | pbes2 | encrypted_safe | bundle_of pbkdf2-safe
pbe $endless | shrouded_key | plain_safe | bundle_of pbe-key
pbe $endless | encrypted_safe | bundle_of pbe-safe
# As much memory as libcrypto allows, and hours.
scrypt 02030200000201010203020000 | pbes2 | shrouded_key | plain_safe | bundle_of scrypt-key
scrypt 02030200000201010203020000 | pbes2 | encrypted_safe | bundle_of scrypt-safe
# Each within its bound, all together not.
{ for i in {1..40}; do pbe 0203500000 | encrypted_safe; done; } | bundle_of many-safes
# A key alone.
pbkdf2 $endless | pbes2 | { cat; head -c 64 /dev/zero | wrap 04; } | wrap 30 \
    | openssl base64 > "$work/key"
{
    echo '-----BEGIN ENCRYPTED PRIVATE KEY-----'
    cat "$work/key"
    echo '-----END ENCRYPTED PRIVATE KEY-----'
} > denial/key.pem
