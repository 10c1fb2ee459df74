#!/usr/bin/env bash
# The package signed as a release is: a throwaway code signing certificate made with openssl, whose
# key has a password, and a timestamp server of this test's own on 127.0.0.1. The programs in the
# zip and in the MSI, and the MSI itself, verify with osslsigncode; one changed byte makes each fail.
# Without a certificate the package says that its files are unsigned and is made all the same.
# Usage: signing_test.sh BINARY_DIR VERSION
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/checks.sh"
binary=$1
version=$2
work=$binary/signing-test
zip=nimbel-$version-win64.zip
msi=nimbel-$version-x64.msi
programs=(nimbel.exe nimbelctl.exe ping.ocx)
serverPid=''

Stop() {
  if [ -n "$serverPid" ]; then
    kill "$serverPid" 2>/dev/null
    wait "$serverPid" 2>/dev/null
  fi
}
trap Stop EXIT

rm -rf "$work"
mkdir -p "$work/keys"
cd "$work/keys" || exit 1
# The requests go to 127.0.0.1 itself, never through a proxy.
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY
export no_proxy=127.0.0.1 NO_PROXY=127.0.0.1

printf 'a throwaway password\n' >password.txt
openssl req -x509 -newkey rsa:2048 -passout file:password.txt -keyout signer.key -out signer.pem -days 2 \
  -subj "/CN=Nimbel test signer" -addext "keyUsage=critical,digitalSignature" \
  -addext "extendedKeyUsage=codeSigning" >openssl.log 2>&1 || { cat openssl.log; exit 1; }
openssl req -x509 -newkey rsa:2048 -nodes -keyout tsa.key -out tsa.pem -days 2 \
  -subj "/CN=Nimbel test timestamps" -addext "keyUsage=critical,digitalSignature" \
  -addext "extendedKeyUsage=critical,timeStamping" >>openssl.log 2>&1 || { cat openssl.log; exit 1; }
echo 01 >tsa.serial
cat >tsa.cnf <<EOF
[ tsa ]
default_tsa = nimbel_test
[ nimbel_test ]
serial = $work/keys/tsa.serial
signer_cert = $work/keys/tsa.pem
signer_key = $work/keys/tsa.key
signer_digest = sha256
default_policy = 1.3.6.1.4.1.55555.1
digests = sha256
accuracy = secs:1
ess_cert_id_alg = sha256
EOF

python3 "$here/timestamp_server.py" tsa.cnf port.txt 2>server.log &
serverPid=$!
for _ in $(seq 300); do
  [ -s port.txt ] && break
  kill -0 "$serverPid" 2>/dev/null || break
  sleep 0.1
done
[ -s port.txt ] || { cat server.log; echo "the timestamp server did not start"; exit 1; }
timestamps=http://127.0.0.1:$(cat port.txt)/

# Package OUTPUT_DIR [cpack -D settings...]: the release package, made as the package target makes it.
Package() {
  local out=$1
  shift
  cpack --config "$binary/CPackConfig.cmake" -B "$work/$out" "$@" >"$work/$out.log" 2>&1
}

# Verify FILE: osslsigncode's verdict on the signature and its timestamp, with this test's roots.
Verify() {
  osslsigncode verify -in "$1" -CAfile "$work/keys/signer.pem" -TSA-CAfile "$work/keys/tsa.pem"
}

# The signed files: the zip's programs, the MSI, and the programs the MSI installs.
Check "the package is made with a certificate, its key's password and a timestamp server" \
  Package signed -D CPACK_NIMBEL_SIGN_CERT="$work/keys/signer.pem" -D CPACK_NIMBEL_SIGN_KEY="$work/keys/signer.key" \
    -D CPACK_NIMBEL_SIGN_KEY_PASSWORD_FILE="$work/keys/password.txt" -D CPACK_NIMBEL_SIGN_TIMESTAMP_URL="$timestamps"
cat "$work/signed.log"
signed=$work/signed
mkdir -p "$signed/zip" "$signed/msi"
(cd "$signed/zip" && cmake -E tar xf "../$zip") || Fail "the zip unpacks"
msiextract -C "$signed/msi" "$signed/$msi" >/dev/null || Fail "the MSI's files extract"
files=("$signed/$msi")
for program in "${programs[@]}"; do
  files+=("$signed/zip/nimbel-$version-win64/$program")
  found=$(find "$signed/msi" -name "$program" -print -quit)
  if [ -n "$found" ]; then files+=("$found"); else Fail "the MSI holds $program"; fi
done
for file in "${files[@]}"; do
  name=${file#"$signed/"}
  if output=$(Verify "$file" 2>&1); then
    Pass "$name verifies"
  else
    Fail "$name verifies" "$(printf '%s' "$output" | grep -iE 'fail|error|mismatch|no signature' | head -5)"
  fi
  if grep -q "Timestamp Server Signature verification: ok" <<<"$output"; then
    Pass "$name carries a verified timestamp"
  else
    Fail "$name carries a verified timestamp" "$(printf '%s' "$output" | grep -i timestamp | head -5)"
  fi
done

# One changed byte: in the middle of a program's sections, and in the MSI's string pool, so the file
# still reads as what it is and only its digest is wrong.
tampered=$work/tampered
mkdir -p "$tampered"
for file in "${files[@]}"; do
  name=${file#"$signed/"}
  copy=$tampered/$(basename "$file")
  cp "$file" "$copy"
  if [[ $copy == *.msi ]]; then
    offset=$(grep -boa -m1 "Nimbel Ping Control" "$copy" | cut -d: -f1)
  else
    offset=$(($(stat -c %s "$copy") / 2))
  fi
  FlipByte "$copy" "$offset"
  output=$(Verify "$copy" 2>&1)
  status=$?
  if [ "$status" -ne 0 ] && grep -q "MISMATCH" <<<"$output"; then
    Pass "$name with one byte changed fails to verify"
  else
    Fail "$name with one byte changed fails to verify" "exit code $status" \
      "$(printf '%s' "$output" | grep -iE 'digest|verification' | head -4)"
  fi
done

# A timestamp only from a named server.
Check "the package is made with a certificate and no timestamp server" \
  Package untimed -D CPACK_NIMBEL_SIGN_CERT="$work/keys/signer.pem" -D CPACK_NIMBEL_SIGN_KEY="$work/keys/signer.key" \
    -D CPACK_NIMBEL_SIGN_KEY_PASSWORD_FILE="$work/keys/password.txt"
output=$(Verify "$work/untimed/$msi" 2>&1)
if [ $? -eq 0 ] && grep -q "Timestamp is not available" <<<"$output"; then
  Pass "its MSI verifies and carries no timestamp"
else
  Fail "its MSI verifies and carries no timestamp" "$(printf '%s' "$output" | grep -iE 'timestamp|verification' | head -4)"
fi

# A signature that cannot be made stops the package: nothing unsigned passes for signed.
printf 'not the password\n' >"$work/keys/wrong.txt"
if Package refused -D CPACK_NIMBEL_SIGN_CERT="$work/keys/signer.pem" -D CPACK_NIMBEL_SIGN_KEY="$work/keys/signer.key" \
     -D CPACK_NIMBEL_SIGN_KEY_PASSWORD_FILE="$work/keys/wrong.txt"; then
  Fail "a wrong password stops the package" "$(tail -5 "$work/refused.log")"
elif [ -e "$work/refused/$msi" ] || [ -e "$work/refused/$zip" ]; then
  Fail "a wrong password stops the package" "yet it wrote $(ls "$work/refused")"
else
  Pass "a wrong password stops the package"
fi

# Without a certificate: the package is made, says so, and holds unsigned files.
Check "the package is made without a certificate" Package unsigned
log=$(cat "$work/unsigned.log")
for text in "Unsigned: nimbel.exe, nimbelctl.exe, ping.ocx" "Unsigned: $msi"; do
  if grep -qF "$text" <<<"$log"; then Pass "it says \"$text\""; else Fail "it says \"$text\"" "$log"; fi
done
mkdir -p "$work/unsigned/zip"
(cd "$work/unsigned/zip" && cmake -E tar xf "../$zip") || Fail "the unsigned zip unpacks"
for file in "$work/unsigned/$msi" "$work/unsigned/zip/nimbel-$version-win64/nimbel.exe"; do
  if Verify "$file" >/dev/null 2>&1; then Fail "${file#"$work/"} has no signature"; else Pass "${file#"$work/"} has no signature"; fi
done

Stop
serverPid=''
Finished && rm -rf "$work"
