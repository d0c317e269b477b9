#!/usr/bin/env bash
# Quadrel's one entry point for developers and CI:
#   bash build.sh run [PUZZLE.xwd]   install what is missing, build, start Quadrel
#   bash build.sh test               install what is missing, build, run every test
#   bash build.sh bench              build optimised and run the benchmarks
#   bash build.sh fuzz [SECONDS]     build the fuzz targets with clang and run each for SECONDS (60)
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
    # Warnings fail the build here, so they are mended when they appear.
    configure_and_build build Debug -DQUADREL_WERROR=ON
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
    bash bench/cluebank_import.sh build-release/src/app/quadrel
    bash bench/fill_vs_peer.sh build-release/src/app/quadrel
    ;;
fuzz)
    bash scripts/install-deps.sh debian-packages-fuzz.txt
    command -v clang++ >/dev/null || { echo "fuzz: clang++ is needed (apt-get install clang)" >&2; exit 1; }
    seconds=${1:-60}
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DQUADREL_FUZZ=ON \
        -DQUADREL_TESTS=OFF -DQUADREL_BENCH=OFF >/dev/null
    cmake --build build-fuzz --target fuzz_targets --parallel "$jobs"
    # Each target starts from its seeds in fuzz/corpus and keeps what it finds
    # in build-fuzz/corpus; a crash leaves its input in build-fuzz/crashes.
    record=$((17818 + 128)) # a puzzle record and the steps after it
    failed=()
    for target in puzzle_file:record:$record entry_scan:record:$record clue_walk:record:$record \
        clue_lines:record:$record info_json:record:$record settings_file:settings:4096 \
        settings_backup:backup:4096 \
        history_file:history:4096 exchange_formats:exchange:65536 exchange_records:record:$record \
        cluebank:cluebank:65536; do
        IFS=: read -r name seeds max_len <<<"$target"
        corpus=build-fuzz/corpus/$name
        mkdir -p "$corpus" build-fuzz/crashes
        cp -n fuzz/corpus/"$seeds"/* "$corpus"/
        [[ $seeds == record ]] && cp -n tests/fixtures/*.xwd "$corpus"/
        echo "fuzz: $name for $seconds s"
        # Records are long from the start: the steps after them matter.
        if ! build-fuzz/fuzz/fuzz_$name -max_total_time="$seconds" -max_len="$max_len" -len_control=0 -timeout=10 \
            -artifact_prefix=build-fuzz/crashes/"$name"- -print_final_stats=1 "$corpus" \
            2>build-fuzz/"$name".log; then
            failed+=("$name")
            tail -30 build-fuzz/"$name".log >&2
        fi
        grep -E "stat::number_of_executed_units|cov:" build-fuzz/"$name".log | tail -2
    done
    if ((${#failed[@]})); then
        echo "fuzz: found faults in ${failed[*]} (inputs in build-fuzz/crashes)" >&2
        exit 1
    fi
    ;;
*)
    echo "usage: bash build.sh run|test|bench|fuzz" >&2
    exit 2
    ;;
esac
