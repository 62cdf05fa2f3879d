#pragma once

#include <string>

namespace testsupport {

// The folders the test, benchmark and fuzz programs read, found at run time from the program's
// own place as the client finds its packaged files (datafolders::DataFolders): the program lies
// in <build>/bin/, and the build tree names its checkout in its source-folder file. Nothing here
// is compiled in, so that two checkouts of one commit compile the same lines and share ccache's
// results. A program that finds no build tree around it stops with where it looked.

// The checkout the build tree was configured from (the repository's root).
const std::string& sourceDir();
// The build tree the program lies in.
const std::string& binaryDir();
// The folder that holds the protocol descriptions the build writes (proto/<package>.pb).
const std::string& protoDescRoot();
// The build tree's generated files laid out as in the package (res/data/md5, src/fight/md5, the
// pictures below res/).
const std::string& packageRoot();

}  // namespace testsupport
