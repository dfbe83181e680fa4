# Sourced by the release checks: check DESCRIPTION COMMAND... runs one check,
# counts it in $passed or $failed, and shows what a failing command said.
passed=0
failed=0
check() {
    local description=$1 output
    shift
    if output=$("$@" 2>&1); then
        passed=$((passed + 1))
        echo "ok      $description"
    else
        failed=$((failed + 1))
        echo "FAILED  $description"
        [ -z "$output" ] || sed 's/^/        /' <<<"$output"
    fi
}
