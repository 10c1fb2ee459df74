#!/usr/bin/env bash
# Runs a Windows test program through Wine while echo requests to 127.0.0.2 are dropped on the input
# hook (a drop on the output hook fails at once instead of timing out), in an nftables table of its
# own that is deleted afterwards. Where that cannot be done, the program finds the reason in
# NIMBEL_ECHO_DROP_UNAVAILABLE. Listing the tests drops nothing.
set -u
# Started as every test program is, so a start that Wine fails is tried once more.
launch="$(dirname "${BASH_SOURCE[0]}")/../launch.sh"
case " $* " in
  *" --gtest_list_tests "*) exec "$launch" "$@" ;;
esac

table="nimbel_echo_drop_$$"
reason=''
if ! command -v nft >/dev/null 2>&1; then
  reason='nft is not installed (Debian package nftables)'
elif [ "$(id -u)" -ne 0 ]; then
  reason='dropping echo requests with nft needs root'
elif ! error=$(nft add table ip "$table" 2>&1 &&
    nft add chain ip "$table" in '{ type filter hook input priority 0; policy accept; }' 2>&1 &&
    nft add rule ip "$table" in ip daddr 127.0.0.2 icmp type echo-request drop 2>&1); then
  reason="nft could not add its rule: $error"
fi

if [ -n "$reason" ]; then
  nft delete table ip "$table" >/dev/null 2>&1
  NIMBEL_ECHO_DROP_UNAVAILABLE=$reason exec "$launch" "$@"
fi
trap 'nft delete table ip "$table" >/dev/null 2>&1' EXIT
NIMBEL_ECHO_DROP=127.0.0.2 "$launch" "$@"
