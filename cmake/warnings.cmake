# SPDX-FileCopyrightText: 2026 The Zelvorin developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The compiler warnings every target of the project is built with: each links
# zelvorin_warnings PRIVATE, so they are set here only.
if(NOT TARGET zelvorin_warnings)
  add_library(zelvorin_warnings INTERFACE)
  target_compile_options(zelvorin_warnings INTERFACE -Wall -Wextra)
endif()
