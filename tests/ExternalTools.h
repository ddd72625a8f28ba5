#pragma once
// Outside programs some tests use when the machine has them. Each check returns why
// the tool is missing (empty when it is there), for GTEST_SKIP to say; a test that has
// the tool and still gets nothing from it fails instead.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace testtools {

// ezdxf for Debian's own Python (/usr/bin/python3, package python3-ezdxf).
inline const std::string& MissingEzdxf() {
    static const std::string why = [] {
        if (!std::filesystem::exists("/usr/bin/python3")) return std::string("sem /usr/bin/python3 (pacote python3)");
        if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
            return std::string("sem o módulo ezdxf em /usr/bin/python3 (pacote python3-ezdxf)");
        return std::string();
    }();
    return why;
}

}  // namespace testtools
