# SPDX-FileCopyrightText: 2026 The Zelvorin developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The sanitizers a build runs under, as -fsanitize= takes them. The presets'
# hidden "sanitizers" preset sets them for the sanitize build and the fuzz
# build alike, so both are built on the same options.
set(ZELVORIN_SANITIZERS "" CACHE STRING "Sanitizers to build with, e.g. address,undefined")
if(ZELVORIN_SANITIZERS)
  add_compile_options(-fsanitize=${ZELVORIN_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${ZELVORIN_SANITIZERS} -fno-sanitize-recover=all)
endif()
