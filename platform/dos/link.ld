/* A DOS .COM program: one segment of 64 KB, the file loaded at offset 100h
   after the program segment prefix and entered at its first byte. The
   zero-initialised data follows the file in memory, and the stack comes
   down from the segment's top toward it. */
OUTPUT_FORMAT(binary)
ENTRY(_start)
SECTIONS
{
  . = 0x100;
  .text : { KEEP(*(.text.entry)) *(.text .text.*) }
  .rodata : { *(.rodata .rodata.*) }
  .data : { *(.data .data.*) }
  /* Nothing runs constructors: the program has none. */
  .init_array : { *(.init_array .init_array.* .ctors .ctors.*) }
  __bss_start = .;
  .bss : { *(.bss .bss.*) *(COMMON) }
  _end = .;
  /DISCARD/ : { *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) }
}
ASSERT(SIZEOF(.init_array) == 0, "a constructor would never run in a .COM file");
/* calc_vectors alone keeps about 2 KB of a frame's pairs on the stack. */
ASSERT(_end <= 0x10000 - 0x2000, "the program leaves under 8 KB of its segment for the stack");
