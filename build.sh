#!/usr/bin/env bash
# Quadrel's one entry point for developers and CI:
#   bash build.sh run [PUZZLE.xwd]   install what is missing, build, start Quadrel
#   bash build.sh test               install what is missing, build, run every test
#   bash build.sh bench              build optimised and run the benchmarks
#   bash build.sh fuzz [SECONDS]     build the fuzz target with clang and run it
set -euo pipefail
cd "$(dirname "$0")"
what=${1:-run}
shift || true

jobs=$(nproc 2>/dev/null || echo 2)

configure_and_build() { # folder build-type [cmake options...]
    local dir=$1 type=$2
    shift 2
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
    cmake --build "$dir" --parallel "$jobs"
}

case $what in
run)
    # The program as users get it: optimised, without the tests' debug checks.
    bash scripts/install-deps.sh
    configure_and_build build-run RelWithDebInfo -DQUADREL_TESTS=OFF -DQUADREL_BENCH=OFF
    exec bash scripts/run.sh build-run/src/app/quadrel "$@"
    ;;
test)
    bash scripts/install-deps.sh
    configure_and_build build Debug
    cd build
    exec ctest --output-on-failure --parallel "$jobs"
    ;;
bench)
    bash scripts/install-deps.sh
    configure_and_build build-release Release -DQUADREL_TESTS=OFF
    for b in build-release/bench/bench_*; do
        [[ -x $b && -f $b ]] && "$b"
    done
    bash bench/startup.sh build-release/src/app/quadrel 10
    bash bench/export_pdf.sh build-release/src/app/quadrel 20
    ;;
fuzz)
    bash scripts/install-deps.sh
    command -v clang++ >/dev/null || { echo "fuzz: clang++ is needed (apt-get install clang)" >&2; exit 1; }
    configure_and_build build-fuzz Debug -DCMAKE_CXX_COMPILER=clang++ -DQUADREL_FUZZ=ON \
        -DQUADREL_TESTS=OFF -DQUADREL_BENCH=OFF
    mkdir -p build-fuzz/corpus
    cp -n tests/fixtures/*.xwd build-fuzz/corpus/ 2>/dev/null || true
    exec build-fuzz/fuzz/fuzz_puzzle_file -max_total_time="${1:-60}" build-fuzz/corpus
    ;;
*)
    echo "usage: bash build.sh run|test|bench|fuzz" >&2
    exit 2
    ;;
esac
