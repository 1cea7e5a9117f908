# The generated sprites and sounds, by file name, as agreed with the scenes that use them.
set(QD_SPRITE_NAMES
  button_blue button_green button_red button_yellow button_primary button_secondary
  panel panel_light panel_message
  avatar_hero avatar_slime avatar_bat avatar_spider avatar_golem avatar_wraith avatar_knight
  icon_coin icon_heart icon_settings icon_close icon_hand icon_star icon_lock icon_check icon_skull
  icon_sword icon_clock icon_question icon_sound icon_music icon_vibrate icon_info icon_warning icon_error
  banner_victory banner_defeat banner_level_complete
  bar_back bar_fill
  circle ring joystick_base joystick_knob level_icon level_icon_current focus_frame
  switch_on switch_off
  gradient_vertical vignette
  tile_stone_floor tile_brick_wall tile_wood
  prop_pot prop_shard prop_spikes prop_spike_plate prop_coin prop_heart prop_brazier prop_portcullis)
list(TRANSFORM QD_SPRITE_NAMES APPEND .png)

# The sprites the interface stretches as sliced images: each gets a sidecar NAME.png.json with
# the border its corners keep.
set(QD_SLICED_SPRITE_NAMES
  button_blue button_green button_red button_yellow button_primary button_secondary
  panel panel_light panel_message
  banner_victory banner_defeat banner_level_complete
  bar_back bar_fill
  focus_frame)
list(TRANSFORM QD_SLICED_SPRITE_NAMES APPEND .png.json)

set(QD_SOUND_NAMES
  heart_pickup checkpoint gate_open level_complete game_over rank_up countdown_tick
  music_combat music_world)
foreach(i 1 2 3)
  list(APPEND QD_SOUND_NAMES answer_right_${i} answer_wrong_${i} pot_break_${i} monster_attack_${i} monster_hurt_${i})
endforeach()
foreach(i 1 2)
  list(APPEND QD_SOUND_NAMES spikes_${i} monster_death_${i} hero_attack_${i} hero_hurt_${i} click_${i})
endforeach()
foreach(i 1 2 3 4 5 6 7 8)
  list(APPEND QD_SOUND_NAMES coin_${i})
endforeach()
list(TRANSFORM QD_SOUND_NAMES APPEND .wav)
