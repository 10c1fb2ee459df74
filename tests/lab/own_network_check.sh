#!/usr/bin/env bash
# The tests' network namespace (scripts/lib/netns.sh) leaves no way off the machine: no default
# route, no interface but loopback and the lab's, and a resolver that asks only the loopback
# address. Exits 77 (skipped) outside that namespace, as without root.
set -u
if [ -z "${NIMBEL_OWN_NETNS:-}" ]; then
  echo "not in the test command's own network namespace (scripts/test.sh runs in one as root)"
  exit 77
fi
status=0
routes=$(ip -4 route show default; ip -6 route show default 2>/dev/null)
[ -z "$routes" ] || { echo "a default route: $routes"; status=1; }
for link in $(ip -o link show | awk -F': ' '{ sub(/@.*/, "", $2); print $2 }'); do
  case $link in
    lo|nlab0|nlabr0|nlabd0) ;;
    *) echo "an interface the tests did not make: $link"; status=1 ;;
  esac
done
for server in $(awk '$1 == "nameserver" { print $2 }' /etc/resolv.conf 2>/dev/null); do
  [[ $server == 127.* || $server == ::1 ]] || { echo "a name server off the machine: $server"; status=1; }
done
[ "$status" -eq 0 ] && echo "only loopback and the lab's links; no default route; names asked of 127.0.0.1"
exit "$status"
