# Every file under assets/ is built into the program: an assembler file pulls the bytes in
# with .incbin (fast, whatever the size) and a table maps each file name to its bytes.
file(GLOB KW_ASSET_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
list(SORT KW_ASSET_FILES)
set(asm "    .section .rodata\n")
set(table "")
set(decls "")
set(i 0)
foreach(f ${KW_ASSET_FILES})
  get_filename_component(fname ${f} NAME)
  string(APPEND asm "    .balign 16\n    .global kw_asset_${i}_begin\n    .global kw_asset_${i}_end\nkw_asset_${i}_begin:\n    .incbin \"${f}\"\nkw_asset_${i}_end:\n    .byte 0\n")
  string(APPEND decls "extern const unsigned char kw_asset_${i}_begin[];\nextern const unsigned char kw_asset_${i}_end[];\n")
  string(APPEND table "    {\"${fname}\", kw_asset_${i}_begin, kw_asset_${i}_end},\n")
  math(EXPR i "${i} + 1")
endforeach()
string(APPEND asm "    .section .note.GNU-stack,\"\",@progbits\n")
set(gen ${PROJECT_BINARY_DIR}/generated)
file(CONFIGURE OUTPUT ${gen}/embedded_assets.S CONTENT "${asm}")
file(CONFIGURE OUTPUT ${gen}/embedded_assets.cpp CONTENT
"// Generated from assets/: the table of the pictures built into the program.
#include \"gfx/embedded_assets.h\"
extern \"C\" {
${decls}}
namespace gfx {
namespace {
const EmbeddedFile kFiles[] = {
${table}    {nullptr, nullptr, nullptr},
};
}  // namespace
std::span<const EmbeddedFile> EmbeddedFiles() { return {kFiles, sizeof(kFiles) / sizeof(kFiles[0]) - 1}; }
}  // namespace gfx
")
add_library(kw_assets STATIC ${gen}/embedded_assets.S ${gen}/embedded_assets.cpp)
target_include_directories(kw_assets PUBLIC ${PROJECT_SOURCE_DIR}/src)
set_source_files_properties(${gen}/embedded_assets.S PROPERTIES OBJECT_DEPENDS "${KW_ASSET_FILES}")
