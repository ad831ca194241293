# The medians of one benchmark executable's console output (repetitions
# reported as aggregates) and, for each benchmark with peers, one line per
# peer with the ratio of the peer's median time to its own. Used by
# scripts/bench.sh; the rows read are those whose name ends in _median:
#   name  real-time unit  CPU-time unit  iterations  counters...
function ns(t, unit) {
  if (unit == "us") return t * 1e3
  if (unit == "ms") return t * 1e6
  if (unit == "s") return t * 1e9
  return t
}
# Two decimals, or two significant digits for a ratio far below 1.
function ratio(r) {
  if (r < 0.1) return sprintf("%.2g", r)
  return sprintf("%.2f", r)
}
function show(t) {
  if (t >= 1e6) return sprintf("%.3f ms", t / 1e6)
  if (t >= 1e3) return sprintf("%.3f us", t / 1e3)
  return sprintf("%.1f ns", t)
}
$1 ~ /_median$/ {
  n = $1
  sub(/_median$/, "", n)
  order[++count] = n
  t[n] = ns($2, $3)
}
END {
  # Every peer of a benchmark, in the order they ran: a benchmark may
  # have several (one function registered under several peer names).
  for (i = 1; i <= count; ++i) {
    n = order[i]
    base = n
    if (!sub(/_Peer[A-Za-z0-9]*/, "", base) || !(base in t)) continue
    peers[base, ++peerCount[base]] = n
  }
  for (i = 1; i <= count; ++i) {
    n = order[i]
    if (n ~ /_Peer[A-Za-z0-9]*/) {
      b = n
      sub(/_Peer[A-Za-z0-9]*/, "", b)
      if (b in t) continue
    }
    if (!(n in peerCount)) {
      printf "  %-44s %12s\n", n, show(t[n])
      continue
    }
    for (k = 1; k <= peerCount[n]; ++k) {
      p = peers[n, k]
      printf "  %-44s %12s   peer %-44s %12s   ratio %s\n", n, show(t[n]), p, show(t[p]), ratio(t[p] / t[n])
    }
  }
}
