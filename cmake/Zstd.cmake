# zstd, the download program's compression: Debian's libzstd on Linux; for the mingw-w64 build,
# a static library made from Debian's zstd sources (scripts/zstd-source.sh fetches them), since
# Debian ships no zstd for mingw-w64. Either way the target is velmo_zstd.
if(CMAKE_CROSSCOMPILING)
  set(VELMO_ZSTD_SOURCE_DIR "${PROJECT_SOURCE_DIR}/.deps/zstd" CACHE PATH
      "zstd's sources (scripts/zstd-source.sh) for the mingw-w64 build")
  if(NOT EXISTS "${VELMO_ZSTD_SOURCE_DIR}/lib/zstd.h")
    message(FATAL_ERROR "zstd's sources are not in ${VELMO_ZSTD_SOURCE_DIR}: run scripts/zstd-source.sh")
  endif()
  enable_language(C)
  file(GLOB velmo_zstd_sources ${VELMO_ZSTD_SOURCE_DIR}/lib/common/*.c ${VELMO_ZSTD_SOURCE_DIR}/lib/compress/*.c
       ${VELMO_ZSTD_SOURCE_DIR}/lib/decompress/*.c)
  add_library(velmo_zstd STATIC ${velmo_zstd_sources})
  # zstd is not held to this project's warning flags; single-threaded, no assembly, no old formats.
  set_target_properties(velmo_zstd PROPERTIES COMPILE_OPTIONS "" COMPILE_WARNING_AS_ERROR OFF)
  target_compile_options(velmo_zstd PRIVATE -O2 -w)
  # The compressor, which only the publishing programs carry, made small; the decompressor fast,
  # for the download program's start.
  file(GLOB velmo_zstd_compress_sources ${VELMO_ZSTD_SOURCE_DIR}/lib/compress/*.c)
  set_source_files_properties(${velmo_zstd_compress_sources} TARGET_DIRECTORY velmo_zstd PROPERTIES
                              COMPILE_OPTIONS "-Os" COMPILE_DEFINITIONS ZSTD_NO_INLINE)
  target_compile_definitions(velmo_zstd PRIVATE ZSTD_DISABLE_ASM ZSTD_LEGACY_SUPPORT=0)
  target_include_directories(velmo_zstd SYSTEM PUBLIC ${VELMO_ZSTD_SOURCE_DIR}/lib)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(VELMO_LIBZSTD REQUIRED IMPORTED_TARGET libzstd)
  add_library(velmo_zstd INTERFACE)
  target_link_libraries(velmo_zstd INTERFACE PkgConfig::VELMO_LIBZSTD)
endif()
