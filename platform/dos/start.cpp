// The entry of a DOS .COM program: DOS loads the file at offset 100h of one
// segment, with CS = DS = ES = SS, the stack at the segment's top, and jumps
// to its first byte. The program is 386 code (GCC's -m16: 32-bit operations
// in real mode), so the entry first checks the CPU and the coprocessor in
// instructions every x86 has, and on a machine without them says so and
// ends with status 1. It then zeroes the data a .COM file does not hold,
// leaves the x87 as fninit sets it (64-bit precision, rounding to nearest,
// every exception masked), calls main and ends with its status.
asm(R"(
    .section .text.entry,"ax",@progbits
    .globl _start
_start:
    cld
    # An 8086 or 80186 keeps the flags' top four bits set; a 286 in real
    # mode keeps them clear.
    pushfw
    popw %ax
    andw $0x0fff, %ax
    pushw %ax
    popfw
    pushfw
    popw %ax
    andw $0xf000, %ax
    cmpw $0xf000, %ax
    je 1f
    movw $0xf000, %ax
    pushw %ax
    popfw
    pushfw
    popw %ax
    testw $0xf000, %ax
    jz 1f
    # A coprocessor answers fninit with a status word of zero.
    fninit
    movw $0x5a5a, %cs:dos_probe
    fnstsw %cs:dos_probe
    cmpb $0, %cs:dos_probe
    jne 2f
    movw $__bss_start, %di
    movw $_end, %cx
    subw %di, %cx
    xorb %al, %al
    rep stosb
    movzwl %sp, %esp
    calll main
    pushl %eax
    calll exit
1:  movw $dos_no_386, %dx
    jmp 3f
2:  movw $dos_no_387, %dx
3:  movb $9, %ah
    int $0x21
    movw $0x4c01, %ax
    int $0x21
dos_probe:
    .word 0
dos_no_386:
    .ascii "gravdemo needs a 386 or later\r\n$"
dos_no_387:
    .ascii "gravdemo needs a 387 math coprocessor or a CPU with one built in\r\n$"
    .text
)");
