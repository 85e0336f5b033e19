; RUSFON.COM - resident screen-font loader.
;
; Stands in front of the BIOS video service (interrupt 10h) and keeps the
; code page 866 glyphs (Cyrillic letters, box drawing) loaded on EGA and VGA
; adapters: after every mode set, and instead of the ROM 8x8 fonts, the
; character generator gets the tables below.
;
; Build: nasm -f bin -DFONT8X8="..." -DFONT8X16="..." -l rusfon.lst
;        -o RUSFON.COM rusfon.asm
; FONT8X8 and FONT8X16 name the raw tables (2048 and 4096 bytes) that the
; build converts from the console fonts.
;
; Memory layout of the program segment (offsets from the PSP):
;   0000h  PSP                                       resident
;   0100h  jmp install                               resident (3 bytes)
;   0103h  keep_flag      keep-memory flag, 1 byte   resident
;   0104h  1234h          installation signature     resident
;   0106h  handler        interrupt 10h handler      resident
;          prev_vector    previous int 10h, far ptr  resident
;          font8x8        256 x 8 bytes              resident
;          font8x16       256 x 16 bytes             resident
;   tables_end
;          install        the installer              released
;          message                                   released

        cpu     8086
        org     100h

; ROW_SPECIFIER: the row specifier handed with function 1121h after a graphics
; mode set. 00h means "rows in DL", so each mode class gets the number of
; text rows its character height actually gives: 200 / 8 = 25 rows for the
; 8x8 table, 350 / 16 = 21 rows for the 8x16 table. The fixed codes give 14,
; 25 or 43 rows whatever the height, and 25 rows of 16 lines do not fit in
; 350 lines.
ROW_SPECIFIER   equ     00h
ROWS_200        equ     200 / 8
ROWS_350        equ     350 / 16

SIGNATURE       equ     1234h
KEEP_MEMORY     equ     80h             ; AL bit 7 of a mode-set request

; Calls the previous handler as an interrupt would: flags, then a far call.
%macro  CALL_PREVIOUS 0
        pushf
        call    far [cs:prev_vector]
%endmacro

%macro  SAVE_FONT_REGS 0
        push    ax
        push    bx
        push    cx
        push    dx
        push    bp
        push    es
%endmacro

%macro  RESTORE_FONT_REGS 0
        pop     es
        pop     bp
        pop     dx
        pop     cx
        pop     bx
        pop     ax
%endmacro

start:
        jmp     near install

; ===================== resident part ==========================

keep_flag       db      00h             ; FFh while a mode set asked to keep memory
                dw      SIGNATURE       ; must stay right before handler

;---------------------------------------------------------------
; handler: interrupt 10h.
; Expects: the BIOS video request in AH (and AL, BX as the BIOS defines).
; Returns: what the previous handler returns; ES:BP replaced for the
;          1130h font pointers it owns.
; Destroys: nothing the previous handler would not.
; Never issues int 10h: its own requests go to the previous handler.
;---------------------------------------------------------------
handler:
        cmp     ah, 00h
        je      set_mode
        cmp     ah, 11h
        je      char_gen
chain:
        jmp     far [cs:prev_vector]

set_mode:
        mov     byte [cs:keep_flag], 00h
        test    al, KEEP_MEMORY
        jz      .classify
        mov     byte [cs:keep_flag], 0FFh
        and     al, ~KEEP_MEMORY
.classify:
        cmp     al, 03h
        jbe     text_mode
        cmp     al, 07h
        je      text_mode
        cmp     al, 06h
        jbe     graphics_200            ; 04h-06h
        cmp     al, 0Eh
        jbe     graphics_200            ; 08h-0Eh
        cmp     al, 10h
        jbe     graphics_350            ; 0Fh-10h
        call    restore_keep_bit        ; 11h-7Fh: the BIOS's own fonts
        jmp     chain

text_mode:
        call    restore_keep_bit
        CALL_PREVIOUS
        SAVE_FONT_REGS
        mov     ax, 1100h               ; load user text font
        mov     bx, 1000h               ; 16 bytes per glyph, block 0
        mov     cx, 256
        xor     dx, dx
        push    cs
        pop     es
        mov     bp, font8x16
        CALL_PREVIOUS
        RESTORE_FONT_REGS
        iret

graphics_200:
        call    restore_keep_bit
        CALL_PREVIOUS
        SAVE_FONT_REGS
        mov     cx, 8
        mov     dl, ROWS_200
        mov     bp, font8x8
        jmp     graphics_font

graphics_350:
        call    restore_keep_bit
        CALL_PREVIOUS
        SAVE_FONT_REGS
        mov     cx, 16
        mov     dl, ROWS_350
        mov     bp, font8x16
        ; fall through

; Expects the font registers saved, CX = bytes per glyph, DL = rows,
; BP = table offset; installs the graphics character set and returns.
graphics_font:
        mov     ax, 1121h               ; set user graphics characters
        mov     bl, ROW_SPECIFIER
        push    cs
        pop     es
        CALL_PREVIOUS
        RESTORE_FONT_REGS
        iret

;---------------------------------------------------------------
; restore_keep_bit: sets AL bit 7 again if the current mode set carried it.
; Expects: AL = mode number without bit 7. Destroys: flags.
;---------------------------------------------------------------
restore_keep_bit:
        cmp     byte [cs:keep_flag], 00h
        je      .done
        or      al, KEEP_MEMORY
.done:
        ret

char_gen:
        cmp     al, 30h
        je      font_info
        cmp     al, 02h
        je      rom_8x8
        cmp     al, 23h
        je      rom_8x8_graphics
        cmp     al, 12h
        je      rom_8x8_reprogram
        jmp     chain

rom_8x8_graphics:
        cmp     bl, 03h
        jne     chain
        ; same as 1102h
rom_8x8:
        SAVE_FONT_REGS
        mov     ax, 1121h
        mov     bl, 03h                 ; 43 rows
        mov     cx, 8
        push    cs
        pop     es
        mov     bp, font8x8
        CALL_PREVIOUS
        RESTORE_FONT_REGS
        iret

rom_8x8_reprogram:
        SAVE_FONT_REGS
        mov     ax, 1110h               ; load user font and reprogram
        mov     bx, 0800h               ; 8 bytes per glyph, block 0
        mov     cx, 256
        xor     dx, dx
        push    cs
        pop     es
        mov     bp, font8x8
        CALL_PREVIOUS
        RESTORE_FONT_REGS
        iret

; AX=1130h: the previous handler fills CX and DL; the pointer is ours for
; BH = 02h (8x14 ROM font, answered with the 8x16 table), 03h (8x8), 04h
; (upper half of the 8x8).
font_info:
        cmp     bh, 02h
        je      .font16
        cmp     bh, 03h
        je      .font8
        cmp     bh, 04h
        je      .font8_upper
        jmp     chain
.font16:
        CALL_PREVIOUS
        mov     bp, font8x16
        jmp     .answer
.font8:
        CALL_PREVIOUS
        mov     bp, font8x8
        jmp     .answer
.font8_upper:
        CALL_PREVIOUS
        mov     bp, font8x8 + 128 * 8
.answer:
        push    cs
        pop     es
        iret

prev_vector     dd      0

; Glyph tables, one byte per scan line, most significant bit leftmost.
font8x8:
        incbin  FONT8X8
%if $ - font8x8 != 2048
%error "the 8x8 table must be 2048 bytes"
%endif
font8x16:
        incbin  FONT8X16
%if $ - font8x16 != 4096
%error "the 8x16 table must be 4096 bytes"
%endif
tables_end:

; Paragraphs kept: the image up to the end of the tables, rounded down, plus
; 10h for the PSP and one for the rest of the last paragraph.
RESIDENT_PARAGRAPHS equ ((tables_end - start) >> 4) + 11h

; ===================== installer (released) ===================

;---------------------------------------------------------------
; install: entry from DOS. Refuses a second copy (message, exit code 1);
; otherwise hooks 10h, points 44h and 1Fh at the tables, sets mode 3 and
; stays resident with exit code 0.
;---------------------------------------------------------------
install:
        mov     ax, 3510h               ; get vector 10h -> ES:BX
        int     21h
        cmp     word [es:bx - 2], SIGNATURE
        jne     .install
        mov     ah, 09h
        mov     dx, message
        int     21h
        mov     ax, 4C01h
        int     21h

.install:
        mov     [prev_vector], bx
        mov     [prev_vector + 2], es
        mov     ax, 2510h               ; DS = CS in a .COM program
        mov     dx, handler
        int     21h
        mov     ax, 2544h
        mov     dx, font8x16
        int     21h
        mov     ax, 251Fh
        mov     dx, font8x8 + 128 * 8
        int     21h

        mov     ax, 0003h               ; through the new handler: loads the font
        int     10h

        mov     ax, 3100h
        mov     dx, RESIDENT_PARAGRAPHS
        int     21h

; "Программа Rusfon уже загружена", code page 866, then LF, CR.
message:
        db      8Fh, 0E0h, 0AEh, 0A3h, 0E0h, 0A0h, 0ACh, 0ACh, 0A0h, ' '
        db      'Rusfon', ' '
        db      0E3h, 0A6h, 0A5h, ' '
        db      0A7h, 0A0h, 0A3h, 0E0h, 0E3h, 0A6h, 0A5h, 0ADh, 0A0h
        db      0Ah, 0Dh, '$'
