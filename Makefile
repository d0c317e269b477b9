# Shortcuts for build.sh, which does the work (it also runs where make is not installed).
.PHONY: run test bench fuzz clean
run:
	bash build.sh run
test:
	bash build.sh test
bench:
	bash build.sh bench
fuzz:
	bash build.sh fuzz
clean:
	rm -rf build build-run build-release build-fuzz
