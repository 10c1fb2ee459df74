# A network namespace of the script's own, so that nothing a test sends (a gateway's echo request, a
# name lookup) can leave the machine; sourced, not run (after logged.sh).

# UseOwnNetwork SCRIPT ARGUMENTS...: as root, runs SCRIPT again (and does not return) in new network
# and mount namespaces, where only loopback is up and the tests add their own interfaces; inside,
# sets that namespace up. Without root it says so and returns: the script runs as before.
UseOwnNetwork() {
  if [ -n "${NIMBEL_OWN_NETNS:-}" ]; then
    SetUpOwnNetwork
    return
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "Not root: the tests run in the machine's own network namespace."
    return 0
  fi
  if ! unshare --net --mount true 2>/dev/null; then
    echo "unshare --net --mount fails here: the tests run in the machine's own network namespace."
    return 0
  fi
  NIMBEL_OWN_NETNS=1 exec unshare --net --mount --propagation private -- bash "$@"
}

# Loopback up; namespaces named by `ip netns` live in a folder of this mount namespace; a resolver
# file of its own names the loopback address, where no server listens, so that a lookup of a name
# that is not in /etc/hosts fails at once instead of waiting.
SetUpOwnNetwork() {
  local resolver=$NIMBEL_ROOT/build/netns/resolv.conf
  ip link set lo up || return 1
  mkdir -p /run/netns && mount -t tmpfs nimbel-netns /run/netns || return 1
  # Without the file the resolver asks the loopback address anyway.
  if [ -e /etc/resolv.conf ]; then
    mkdir -p "$(dirname "$resolver")" &&
      printf 'nameserver 127.0.0.1\noptions timeout:1 attempts:1\n' >"$resolver" &&
      mount --bind "$resolver" /etc/resolv.conf || return 1
  fi
  echo "Network namespace of its own: only loopback, nothing leaves the machine"
}
