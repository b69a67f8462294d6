; LISTTREE.COM: lists a whole drive as DOS shows it, for the tests that
; compare the program's names with the emulator's.
;
;   LISTTREE D:  > Y:\LIST.TXT
;
; writes the volume label first, as "LABEL " and the name the label search
; gives ("LABEL" alone when the drive has none), then every entry of the
; drive, depth first in the order of the directory search, as its full DOS
; path; each line ends with CR LF. Without a drive it lists the current one.
; Assemble with: nasm -f bin -o LISTTREE.COM list_tree.asm

        cpu     8086
        org     100h

MAX_DEPTH       equ 32          ; deeper directories are not entered
DTA_SHIFT       equ 6           ; 64 bytes each: room for one 43-byte disk transfer area
PATH_ROOM       equ 512
DTA_ATTRIBUTE   equ 15h
DTA_NAME        equ 1Eh
ALL_BUT_LABEL   equ 37h         ; read-only, hidden, system, directory, archive
LABEL_ONLY      equ 08h
IS_DIRECTORY    equ 10h

start:
        call    take_drive
        call    write_label
        mov     di, path + 3            ; after "D:\"
        call    list_directory
        mov     ax, 4C00h
        int     21h

; "D:\" at path, with the drive letter of the command tail, else the
; current drive.
take_drive:
        mov     word [path + 1], ':\'
        mov     si, 81h
.blank: lodsb
        cmp     al, ' '
        je      .blank
        cmp     al, 9
        je      .blank
        cmp     al, 0Dh
        je      .current
        and     al, 0DFh                ; upper case
        mov     [path], al
        ret
.current:
        mov     ah, 19h
        int     21h
        add     al, 'A'
        mov     [path], al
        ret

; "LABEL name" or "LABEL", CR LF.
write_label:
        mov     dx, dtas
        mov     ah, 1Ah
        int     21h
        mov     byte [path + 3], '*'
        mov     word [path + 4], '.*'
        mov     byte [path + 6], 0
        mov     dx, path
        mov     cx, LABEL_ONLY
        mov     ah, 4Eh
        int     21h
        mov     dx, label_text
        mov     cx, label_length
        jc      .none
        call    write_bytes
        mov     dx, dtas + DTA_NAME
        call    write_text
        jmp     end_line
.none:  dec     cx                      ; "LABEL" without the blank
        call    write_bytes
        jmp     end_line

; Lists the directory whose path (ending in "\") runs from path to di, and
; every directory below it. Each depth has its own transfer area, which
; holds the state of its search.
list_directory:
        mov     bx, [depth]
        cmp     bx, MAX_DEPTH
        jae     .leave
        mov     cl, DTA_SHIFT
        shl     bx, cl
        add     bx, dtas
        push    bx                      ; this depth's transfer area
        mov     dx, bx
        mov     ah, 1Ah
        int     21h
        mov     word [di], '*.'
        mov     word [di + 2], '*'      ; "*", 0
        mov     dx, path
        mov     cx, ALL_BUT_LABEL
        mov     ah, 4Eh
        int     21h
        jc      .done
.entry: mov     bp, sp
        mov     bx, [bp]
        lea     si, [bx + DTA_NAME]
        call    is_dot_or_dot_dot
        je      .next
        push    di
        call    append_name             ; di: after the name
        mov     byte [di], 0
        call    write_path
        mov     bp, sp
        mov     bx, [bp + 2]
        test    byte [bx + DTA_ATTRIBUTE], IS_DIRECTORY
        jz      .file
        mov     byte [di], '\'
        inc     di
        inc     word [depth]
        call    list_directory
        dec     word [depth]
        mov     bp, sp
        mov     dx, [bp + 2]            ; this depth's area again, for find-next
        mov     ah, 1Ah
        int     21h
.file:  pop     di
.next:  mov     ah, 4Fh
        int     21h
        jnc     .entry
.done:  pop     bx
.leave: ret

; ZF set when the name at si is "." or "..".
is_dot_or_dot_dot:
        cmp     byte [si], '.'
        jne     .no
        cmp     byte [si + 1], 0
        je      .yes
        cmp     byte [si + 1], '.'
        jne     .no
        cmp     byte [si + 2], 0
        ret
.yes:   cmp     al, al
        ret
.no:    or      sp, sp                  ; ZF clear (sp is never 0 here)
        ret

; Copies the ASCIIZ name at si to di, without its 0.
append_name:
        lodsb
        or      al, al
        jz      .end
        stosb
        jmp     append_name
.end:   ret

; The path from path to di, CR LF.
write_path:
        mov     dx, path
        mov     cx, di
        sub     cx, dx
        call    write_bytes
        jmp     end_line

; The ASCIIZ text at dx.
write_text:
        mov     si, dx
        xor     cx, cx
.count: lodsb
        or      al, al
        jz      write_bytes
        inc     cx
        jmp     .count

end_line:
        mov     dx, crlf
        mov     cx, 2
; cx bytes at dx to standard output.
write_bytes:
        mov     bx, 1
        mov     ah, 40h
        int     21h
        ret

label_text      db 'LABEL '
label_length    equ $ - label_text
crlf            db 13, 10
depth           dw 0

path    equ     $
dtas    equ     path + PATH_ROOM
