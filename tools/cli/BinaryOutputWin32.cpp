// On Windows the C runtime opens standard output and standard error in text mode, which writes
// every LF as CR LF. vexmora-cli's output is meant for scripts and comparisons, so it is put in
// binary mode before main runs: the same bytes as on Linux.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace {

const bool kBinaryOutput =
    _setmode(_fileno(stdout), _O_BINARY) != -1 && _setmode(_fileno(stderr), _O_BINARY) != -1;

}  // namespace
