#!/usr/bin/env bash
# format-check-test.sh <checkout>
# ./quillory format on throw-away repositories: --check fails on a changed line that is not in the
# house style and passes once ./quillory format has fixed it, leaves unchanged and merely moved
# code alone, and finds its base in a clone of one commit.
set -uo pipefail
src="$(cd "${1:?usage: format-check-test.sh <checkout>}" && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0
export GIT_AUTHOR_NAME=t GIT_AUTHOR_EMAIL=t@t GIT_COMMITTER_NAME=t GIT_COMMITTER_EMAIL=t@t
export GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1

expect() {  # name expected-rc command...
  local name="$1" want="$2"; shift 2
  local rc=0
  "$@" >"$scratch/out" 2>&1 || rc=$?
  if { [ "$want" = 0 ] && [ $rc -ne 0 ]; } || { [ "$want" != 0 ] && [ $rc -eq 0 ]; }; then
    echo "FAIL $name: exit $rc, wanted $([ "$want" = 0 ] && echo 0 || echo 'non-zero')"; sed 's/^/    /' "$scratch/out"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

commit() { git add -A && git commit -qm "$1"; }

repo="$scratch/repo"
mkdir -p "$repo" && cd "$repo" && git init -q -b main
cp "$src/quillory" "$src/.clang-format" .
# Code from before the house style: stays as it is until touched.
printf 'int  old( int a ){return a;}\nint  other( int b ){return b;}\n' >Old.cpp
commit "old code"

git checkout -qb change
printf 'int fresh(int a) { return a; }\n' >Fresh.cpp
commit "formatted new file"
expect "formatted change, old code untouched" 0 ./quillory format --check

printf 'int  old( int a ){return a;}\nint  other( int b ){return b;}\nint  added( int c ){return c;}\n' >Old.cpp
expect "unformatted edit not committed" 1 ./quillory format --check
commit "unformatted line"
expect "unformatted committed line" 1 ./quillory format --check
grep -q "Old.cpp" "$scratch/out" || { echo "FAIL the report names no file"; failures=$((failures + 1)); }

expect "format fixes it" 0 ./quillory format
[ "$(sed -n 3p Old.cpp)" = "int added(int c) { return c; }" ] || { echo "FAIL changed line not formatted: $(sed -n 3p Old.cpp)"; failures=$((failures + 1)); }
[ "$(sed -n 1p Old.cpp)" = "int  old( int a ){return a;}" ] || { echo "FAIL untouched line reformatted: $(sed -n 1p Old.cpp)"; failures=$((failures + 1)); }
commit "formatted"
expect "formatted after the fix" 0 ./quillory format --check

mkdir -p moved && git mv Old.cpp moved/Old.cpp && commit "moved"
expect "a moved file's old lines" 0 ./quillory format --check
printf 'int  more( ){return 1;}\n' >>moved/Old.cpp
expect "a moved file's new line" 1 ./quillory format --check
git checkout -q -- moved/Old.cpp

# On main itself the last commit is checked.
git checkout -q main
printf 'int  old( int a ){return a;}\nint  other( int b ){return  b;}\n' >Old.cpp
commit "unformatted on main"
expect "unformatted last commit on main" 1 ./quillory format --check

# A CI clone of one commit: no main to compare with and no parent until fetched.
git clone -q --depth 1 --branch main "file://$repo" "$scratch/shallow"
(cd "$scratch/shallow" && expect "shallow clone, unformatted last commit" 1 ./quillory format --check; exit $failures)
failures=$?
git checkout -q change
git clone -q --depth 1 --branch change "file://$repo" "$scratch/shallow-ok"
(cd "$scratch/shallow-ok" && expect "shallow clone, formatted last commit" 0 ./quillory format --check; exit $failures)
failures=$?

# A first commit is all new.
mkdir -p "$scratch/first" && cd "$scratch/first" && git init -q -b main
cp "$src/quillory" "$src/.clang-format" . && printf 'int  f( ){return 0;}\n' >F.cpp && commit "first"
expect "first commit, unformatted" 1 ./quillory format --check

if [ $failures -gt 0 ]; then echo "$failures case(s) failed"; exit 1; fi
